#pragma once

#include <QLabel>

// A caption that is always as large as its text.
class TLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);
    void setText(const QString& caption);

protected:
    bool event(QEvent* event) override;

private:
    void fitToText();
};
