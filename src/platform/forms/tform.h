#pragma once

#include <platform/kernel/tobject.h>
#include <QWidget>

class QAbstractButton;
class TBitBtn;

// A top-level window laid out in pixels at a design density, with the classic form's border,
// position and keyboard handling:
// - Tab and Shift+Tab move among the enabled tab stops; when the focused control is disabled the
//   focus goes to the form itself;
// - the arrow keys, from a button or a panel, move over all enabled controls in tab order;
// - Enter, where no button takes it, clicks the default button;
// - a letter, alone or with Alt, clicks the first enabled button whose caption carries it (with
//   Alt it comes as Qt's shortcut of a caption's mnemonic, before the key is delivered).
class TForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(TFormBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(TPosition Position READ Position WRITE setPosition)
    Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE setPixelsPerInch)
    Q_PROPERTY(int TextHeight READ TextHeight WRITE setTextHeight)

public:
    enum TFormBorderStyle { bsSizeable, bsSingle };
    Q_ENUM(TFormBorderStyle)
    enum TPosition { poDesigned, poScreenCenter };
    Q_ENUM(TPosition)

    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    TFormBorderStyle BorderStyle() const { return borderStyle; }
    void setBorderStyle(TFormBorderStyle style) { borderStyle = style; }
    TPosition Position() const { return position; }
    void setPosition(TPosition newPosition) { position = newPosition; }
    // The density at which the layout's pixels hold.
    int PixelsPerInch() const { return pixelsPerInch; }
    void setPixelsPerInch(int ppi) { pixelsPerInch = ppi; }
    // The height of a line of text in the design font at the design density, as the layout was
    // made; a font that measures otherwise on this screen scales the layout. Without it the form
    // measures its design font here, which keeps a substituted font's own proportions.
    int TextHeight() const { return textHeight; }
    void setTextHeight(int height) { textHeight = height; }

    // Run by the application object once the form and its controls exist: fits the layout to the
    // screen's density, fixes the border, then raises OnCreate.
    void AfterConstruction();

    void Close() { close(); }

    // Gives the thick default frame to the button that Enter clicks (see FramedButton): the
    // focused button, or while no button has the focus, the default button if it is enabled. The
    // form calls it when the focus moves and when one of its buttons is greyed or enabled.
    void ShowDefaultFrame();

    // The controls that take the focus, in tab order.
    QList<QWidget*> TabOrder() const;

    // The button that a letter, typed alone or with Alt, clicks now; none where it clicks none.
    QAbstractButton* ButtonForMnemonic(QChar letter) const;

signals:
    void OnCreate(TObject* Sender);
    // The form has closed; the application ends with its main form.
    void Closed();

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scaleToDensity();
    void moveFocusByArrow(bool forward);
    static bool isMnemonicKey(const QKeyEvent& event);
    bool clickMnemonic(QChar letter);
    QList<TBitBtn*> buttons() const;
    qsizetype framedButton(const QList<TBitBtn*>& buttons) const;

    TFormBorderStyle borderStyle = bsSizeable;
    TPosition position = poDesigned;
    int pixelsPerInch = 96;
    int textHeight = 0;
};
