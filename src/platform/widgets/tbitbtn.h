#pragma once

#include <platform/kernel/tobject.h>
#include <QPushButton>

// A push button with a kind: the kind brings a stock glyph (with a greyed twin for the disabled
// state) and, for some kinds, a caption and a behaviour of its own. Qt keeps the caption's mnemonic
// as the button's shortcut; the form decides which button it clicks.
class TBitBtn : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(TBitBtnKind Kind READ Kind WRITE setKind)
    Q_PROPERTY(bool FormDefault READ FormDefault WRITE setFormDefault)

public:
    enum TBitBtnKind { bkCustom, bkOK, bkRetry, bkHelp, bkClose };
    Q_ENUM(TBitBtnKind)

    explicit TBitBtn(QWidget* parent = nullptr);

    TBitBtnKind Kind() const { return kind; }
    void setKind(TBitBtnKind kind);

    // The classic default flag: the form's default button, which Enter clicks while no button has
    // the focus; the kind bkOK sets it. Not Qt's isDefault(), which tells which button shows the
    // default frame at the moment: that is the form's business (TForm::ShowDefaultFrame).
    bool FormDefault() const { return formDefault; }
    void setFormDefault(bool isFormDefault) { formDefault = isFormDefault; }

signals:
    // The program's click handler; not emitted for the kinds that act by themselves.
    void OnClick(TObject* Sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Click();
    int inheritedHelpContext() const;

    TBitBtnKind kind = bkCustom;
    bool formDefault = false;
};
