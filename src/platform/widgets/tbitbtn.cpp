#include "tbitbtn.h"

#include <platform/kernel/applicationhooks.h>
#include <platform/kernel/stockstrings.h>
#include <QBitmap>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>

namespace {

#include "glyphs/bk_close.xpm"
#include "glyphs/bk_help.xpm"
#include "glyphs/bk_ok.xpm"
#include "glyphs/bk_retry.xpm"

constexpr int GlyphSize = 18;

// A stock glyph holds the normal picture and its greyed twin side by side; the colour of the
// bottom-left pixel is transparent.
QIcon iconFromGlyph(const char* const xpm[])
{
    const QImage glyph(xpm);
    const QColor transparent = glyph.pixelColor(0, glyph.height() - 1);
    const auto half = [&](int index) {
        QPixmap picture
            = QPixmap::fromImage(glyph.copy(index * GlyphSize, 0, GlyphSize, GlyphSize));
        picture.setMask(picture.createMaskFromColor(transparent, Qt::MaskInColor));
        return picture;
    };
    QIcon icon;
    icon.addPixmap(half(0), QIcon::Normal);
    icon.addPixmap(half(1), QIcon::Disabled);
    return icon;
}

const char* const* glyphOf(TBitBtn::TBitBtnKind kind)
{
    switch (kind) {
    case TBitBtn::bkOK:
        return bk_ok_xpm;
    case TBitBtn::bkRetry:
        return bk_retry_xpm;
    case TBitBtn::bkHelp:
        return bk_help_xpm;
    case TBitBtn::bkClose:
        return bk_close_xpm;
    case TBitBtn::bkCustom:
        break;
    }
    return nullptr;
}

} // namespace

TBitBtn::TBitBtn(QWidget* parent)
    : QPushButton(parent)
{
    connect(this, &QAbstractButton::clicked, this, &TBitBtn::Click);
}

void TBitBtn::setKind(TBitBtnKind newKind)
{
    kind = newKind;
    const char* const* glyph = glyphOf(kind);
    setIcon(glyph ? iconFromGlyph(glyph) : QIcon());
    setIconSize({ GlyphSize, GlyphSize });
    if (kind == bkOK)
        setFormDefault(true);
    if (kind == bkClose && text().isEmpty())
        setText(StockStrings::CloseButton);
}

void TBitBtn::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter clicks at once; with Shift, Ctrl or Alt held it does nothing at all.
        if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            click();
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // The form moves the focus over all of its controls.
        event->ignore();
        return;
    default:
        QPushButton::keyPressEvent(event);
    }
}

void TBitBtn::Click()
{
    switch (kind) {
    case bkClose:
        // The kind closes the window that holds the button, and the click ends there.
        window()->close();
        return;
    case bkHelp:
        if (const int context = inheritedHelpContext()) {
            ApplicationHooks::RequestHelp(context);
            return;
        }
        break;
    default:
        break;
    }
    CallHandler([this] { emit OnClick(this); });
}

// The first help context set on the button or one of its parents; 0 where none is.
int TBitBtn::inheritedHelpContext() const
{
    for (const QWidget* widget = this; widget; widget = widget->parentWidget()) {
        if (const int context = widget->property("HelpContext").toInt())
            return context;
    }
    return 0;
}
