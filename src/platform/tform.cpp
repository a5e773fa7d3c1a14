#include "tform.h"

#include "applicationhooks.h"
#include "screenaccessible.h"
#include "screencentre.h"
#include "tbitbtn.h"
#include "tlabel.h"

#include <limits>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>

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

// A window manager cannot reach the next size step of such a window by a drag; Qt keeps the step
// in a short.
constexpr int UnreachableSizeStep = std::numeric_limits<short>::max();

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
        new ScreenCentring(*this);
    fixBorder();
    ShowDefaultFrame();
    // Labels size themselves to their text once polished, in their final fonts.
    ensurePolished();
    CallHandler([this] { emit OnCreate(this); });
}

// The font height follows the screen's density; when the text then measures other than the design
// font did at the design density (another density, or another font standing in for a missing
// one), every position and size follows the measured heights, and so do the fonts of the controls
// that have their own.
void TForm::scaleToDensity()
{
    const int designHeight = designFontHeight(*this);
    if (designHeight <= 0)
        return;
    QFont designFont = font();
    designFont.setPixelSize(designHeight);
    QFont screenFont = designFont;
    screenFont.setPixelSize(qRound(qreal(designHeight) * logicalDpiY() / pixelsPerInch));

    const int reference = textHeight > 0 ? textHeight : QFontMetrics(designFont).height();
    const int measured = QFontMetrics(screenFont).height();
    const auto scaled = [&](int value) { return qRound(qreal(value) * measured / reference); };

    resize(scaled(width()), scaled(height()));
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect bounds = control->geometry();
        control->setGeometry(scaled(bounds.x()), scaled(bounds.y()), scaled(bounds.width()),
            scaled(bounds.height()));
        if (const QVariant itemHeight = control->property("ItemHeight"); itemHeight.isValid())
            control->setProperty("ItemHeight", scaled(itemHeight.toInt()));
        if (const int height = designFontHeight(*control))
            setPixelHeight(*control, scaled(height));
    }
    // Last, so that the controls with fonts of their own never take on this one on the way.
    setFont(screenFont);
}

// A single border cannot be dragged to another size, yet the window can be maximised: a fixed
// size would grey the maximise box, so the size steps are made larger than any screen. Qt hands
// size steps to the window system only once the native window exists.
void TForm::fixBorder()
{
    if (borderStyle != bsSingle)
        return;
    winId();
    setMinimumSize(size());
    setBaseSize(size());
    setSizeIncrement(UnreachableSizeStep, UnreachableSizeStep);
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

QAccessibleInterface* TForm::AccessibleFactory(const QString& /*className*/, QObject* object)
{
    auto* form = qobject_cast<TForm*>(object);
    return form && form->isWindow() ? new ScreenAccessible(form, QAccessible::Window) : nullptr;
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
        if (TBitBtn* button = defaultButton(); plain && button && button->isEnabled())
            button->click();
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
    if (clickMnemonic(*event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm::moveFocusByArrow(bool forward)
{
    QWidget* current = focusWidget();
    if (!current || current == this)
        return;
    const QList<QWidget*> controls = TabOrder();
    const qsizetype count = controls.size();
    const qsizetype start = controls.indexOf(current);
    if (start < 0)
        return;
    for (qsizetype step = 1; step < count; ++step) {
        QWidget* candidate = controls.at((start + (forward ? step : count - step)) % count);
        if (candidate->isEnabled() && candidate->isVisibleTo(this)) {
            candidate->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Shift does not matter, as the typed letter is matched without regard to case; Ctrl makes the
// key something else.
bool TForm::clickMnemonic(const QKeyEvent& event)
{
    const auto modifiers
        = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (modifiers != Qt::NoModifier)
        return false;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(event.key())));
    const auto buttons = findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    for (QAbstractButton* button : buttons) {
        if (button->isEnabled() && button->isVisibleTo(this)
            && QKeySequence::mnemonic(button->text()) == pressed) {
            button->click();
            return true;
        }
    }
    return false;
}

TBitBtn* TForm::defaultButton() const
{
    const auto buttons = findChildren<TBitBtn*>(Qt::FindDirectChildrenOnly);
    for (TBitBtn* button : buttons) {
        if (button->Default())
            return button;
    }
    return nullptr;
}

void TForm::ShowDefaultFrame()
{
    auto* focused = qobject_cast<TBitBtn*>(focusWidget());
    const auto buttons = findChildren<TBitBtn*>(Qt::FindDirectChildrenOnly);
    for (TBitBtn* button : buttons) {
        const bool framed = focused ? button == focused : button->Default() && button->isEnabled();
        // The classic look draws the frame for a default button that is also auto-default, and
        // keeps an auto-default button's bevel clear of the frame's place: both or neither.
        button->setAutoDefault(framed);
        button->setDefault(framed);
    }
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
