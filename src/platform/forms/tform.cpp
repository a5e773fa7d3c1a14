#include "tform.h"

#include <platform/desktop/centreonscreen.h>
#include <platform/desktop/fixborder.h>
#include <platform/kernel/applicationhooks.h>
#include <platform/widgets/tbitbtn.h>
#include <platform/widgets/tlabel.h>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <rules/arrowtarget.h>
#include <rules/defaultframe.h>
#include <rules/densityscale.h>
#include <rules/mnemonic.h>

namespace {

// Font heights are stored as pixels at the design density, a setting that .ui has no field for.
int designFontHeight(const QWidget& widget)
{
    return widget.property("FontHeight").toInt();
}

void setPixelHeight(QWidget& widget, int pixels)
{
    QFont font = widget.font();
    font.setPixelSize(pixels);
    widget.setFont(font);
}

} // namespace

TForm::TForm(QWidget* parent)
    : QWidget(parent)
{
    // The form takes the focus only when its focused control is disabled, never by Tab.
    setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this, &TForm::ShowDefaultFrame);
}

// The controls' destruction moves the focus, after the form has ceased to be a form.
TForm::~TForm()
{
    disconnect(qApp, &QApplication::focusChanged, this, &TForm::ShowDefaultFrame);
}

void TForm::AfterConstruction()
{
    scaleToDensity();
    // Placed before the native window exists: moving that one would lose a minimised start.
    if (position == poScreenCenter)
        CentreOnScreen(*this);
    if (borderStyle == bsSingle)
        FixBorder(*this);
    ShowDefaultFrame();
    // Labels size themselves to their text once polished, in their final fonts.
    ensurePolished();
    CallHandler([this] { emit OnCreate(this); });
}

// The layout follows the screen's density and the font measured here, and so do the fonts of the
// controls that have their own.
void TForm::scaleToDensity()
{
    const int designHeight = designFontHeight(*this);
    if (designHeight <= 0)
        return;
    QFont designFont = font();
    designFont.setPixelSize(designHeight);
    QFont screenFont = designFont;
    screenFont.setPixelSize(DensityScale::FontPixels(designHeight, logicalDpiY(), pixelsPerInch));

    const DensityScale scaled(textHeight > 0 ? textHeight : QFontMetrics(designFont).height(),
        QFontMetrics(screenFont).height());
    resize(scaled(width()), scaled(height()));
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->setGeometry(scaled(control->geometry()));
        if (const QVariant itemHeight = control->property("ItemHeight"); itemHeight.isValid())
            control->setProperty("ItemHeight", scaled(itemHeight.toInt()));
        if (const int height = designFontHeight(*control))
            setPixelHeight(*control, scaled(height));
    }
    // Last, so that the controls with fonts of their own never take on this one on the way.
    setFont(screenFont);
}

QList<QWidget*> TForm::TabOrder() const
{
    QList<QWidget*> controls;
    for (QWidget* widget = nextInFocusChain(); widget != this;
         widget = widget->nextInFocusChain()) {
        // Labels are drawn on the form and never hold the focus.
        if (widget->parentWidget() == this && !qobject_cast<TLabel*>(widget))
            controls.append(widget);
    }
    return controls;
}

bool TForm::focusNextPrevChild(bool next)
{
    // Qt would hand the focus of a control being disabled to the next one.
    if (QWidget* focused = focusWidget(); focused && focused != this && !focused->isEnabled()) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The keys reach the form where no button has the focus: they click the framed button.
        if (plain) {
            const auto all = buttons();
            if (const qsizetype framed = framedButton(all); framed >= 0)
                all.at(framed)->click();
        }
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (plain)
            moveFocusByArrow(event->key() == Qt::Key_Down || event->key() == Qt::Key_Right);
        event->accept();
        return;
    default:
        break;
    }
    if (isMnemonicKey(*event) && clickMnemonic(QChar(event->key()))) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm::moveFocusByArrow(bool forward)
{
    const QList<QWidget*> controls = TabOrder();
    QList<bool> enabled;
    for (const QWidget* control : controls)
        enabled.append(control->isEnabled() && control->isVisibleTo(this));
    if (const qsizetype target = ArrowTarget(enabled, controls.indexOf(focusWidget()), forward);
        target >= 0)
        controls.at(target)->setFocus(Qt::TabFocusReason);
}

// Shift does not matter, as the typed letter is matched without regard to case; Ctrl makes the
// key something else.
bool TForm::isMnemonicKey(const QKeyEvent& event)
{
    const auto modifiers
        = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier | Qt::AltModifier);
    return modifiers == Qt::NoModifier && event.key() <= 0xffff;
}

bool TForm::clickMnemonic(QChar letter)
{
    QAbstractButton* button = ButtonForMnemonic(letter);
    if (!button)
        return false;
    button->click();
    return true;
}

QAbstractButton* TForm::ButtonForMnemonic(QChar letter) const
{
    const auto buttons = findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    QList<MnemonicButton> candidates;
    for (const QAbstractButton* button : buttons)
        candidates.append({ button->text(), button->isEnabled() && button->isVisibleTo(this) });
    const qsizetype target = MnemonicTarget(candidates, letter);
    return target < 0 ? nullptr : buttons.at(target);
}

QList<TBitBtn*> TForm::buttons() const
{
    return findChildren<TBitBtn*>(Qt::FindDirectChildrenOnly);
}

qsizetype TForm::framedButton(const QList<TBitBtn*>& buttons) const
{
    QList<FrameButton> states;
    for (const TBitBtn* button : buttons)
        states.append({ button->FormDefault(), button->isEnabled() });
    return FramedButton(states, buttons.indexOf(qobject_cast<TBitBtn*>(focusWidget())));
}

void TForm::ShowDefaultFrame()
{
    const auto all = buttons();
    const qsizetype framed = framedButton(all);
    for (qsizetype i = 0; i < all.size(); ++i) {
        // The classic look draws the frame for a default button that is also auto-default, and
        // keeps an auto-default button's bevel clear of the frame's place: both or neither.
        all.at(i)->setAutoDefault(i == framed);
        all.at(i)->setDefault(i == framed);
    }
}

// Each control is watched from the moment it joins the form, before the form's code can grey it.
void TForm::childEvent(QChildEvent* event)
{
    QWidget::childEvent(event);
    if (event->added())
        event->child()->installEventFilter(this);
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched->parent() != this)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        // A greyed default button gives up the default frame, and takes it back once enabled.
        if (qobject_cast<TBitBtn*>(watched))
            ShowDefaultFrame();
        break;
    case QEvent::Shortcut:
        // Alt+letter comes as the shortcut that Qt keeps for a caption's mnemonic, before the key
        // is delivered, and so before the accessibility bridge holds the key up for a screen
        // reader. Qt hands it to one of the enabled, shown buttons that carry the letter: the
        // form clicks the one that the rule picks, without Qt's delay and focus move.
        if (const auto* shortcut = dynamic_cast<const QShortcutEvent*>(event);
            shortcut && qobject_cast<QAbstractButton*>(watched)) {
            clickMnemonic(QChar(shortcut->key()[0].key()));
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first enabled tab stop has the focus when the window first opens.
    if (!focusWidget())
        focusNextPrevChild(true);
}

void TForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}
