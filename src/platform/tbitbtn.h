#pragma once

#include "tobject.h"

#include <QPushButton>

// A push button with a kind: the kind brings a stock glyph (with a greyed twin for the disabled
// state) and, for some kinds, a caption and a behaviour of its own. The mnemonic of the caption is
// handled by the form, not by Qt's shortcut system.
class TBitBtn : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(TBitBtnKind Kind READ Kind WRITE setKind)

public:
    enum TBitBtnKind { bkCustom, bkOK, bkRetry, bkHelp, bkClose };
    Q_ENUM(TBitBtnKind)

    explicit TBitBtn(QWidget* parent = nullptr);

    TBitBtnKind Kind() const { return kind; }
    void setKind(TBitBtnKind kind);

    // Hides QAbstractButton::setText, which would register the caption's mnemonic as a shortcut.
    void setText(const QString& caption);

signals:
    // The program's click handler; not emitted for the kinds that act by themselves.
    void OnClick(TObject* Sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Click();
    int inheritedHelpContext() const;

    TBitBtnKind kind = bkCustom;
};
