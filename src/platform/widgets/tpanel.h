#pragma once

#include <QLabel>

// A raised panel with its caption centred both ways.
class TPanel : public QLabel
{
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent = nullptr);
};
