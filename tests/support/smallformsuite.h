#pragma once

#include "smallform.h"

#include <memory>
#include <QObject>

// The base of a suite on the small form: each test gets a new form, made as the application
// object makes one, and leaves no window and no message answerer behind.
class SmallFormSuite : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

protected:
    std::unique_ptr<SmallForm> form;
};
