#include "messagebox.h"

#include <map>
#include <platform/desktop/centreonscreen.h>
#include <platform/kernel/stockstrings.h>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <rules/messagecopytext.h>

using namespace Qt::StringLiterals;

namespace {

MessageBox::Answerer& answerer()
{
    static MessageBox::Answerer instance;
    return instance;
}

// The message icons that the style has found while its icon theme stays.
struct MessageIcons
{
    QPointer<QStyle> style;
    QString theme;
    std::map<QStyle::StandardPixmap, QIcon> byKind;
};

// The style looks a message icon up in the icon theme, one file after another, each time it is
// asked: milliseconds for every message. The icon found is kept while the style and the theme stay.
const QIcon& messageIcon(QWidget& box, QStyle::StandardPixmap kind)
{
    static MessageIcons found;
    static const bool releasedAtTheEnd = [] {
        // Pixmaps may not outlive the application.
        qAddPostRoutine([] { found = {}; });
        return true;
    }();
    Q_UNUSED(releasedAtTheEnd)
    if (found.style != box.style() || found.theme != QIcon::themeName())
        found = { box.style(), QIcon::themeName(), {} };
    auto [icon, added] = found.byKind.try_emplace(kind);
    if (added)
        icon->second = box.style()->standardIcon(kind, nullptr, &box);
    return icon->second;
}

} // namespace

MessageBox::MessageBox(
    const QString& text, const QString& caption, QStyle::StandardPixmap icon, QWidget* parent)
    : QDialog(parent)
    , text(text)
{
    setWindowTitle(caption);
    // A title bar with the close box alone, as message windows have, and on Windows a thin border,
    // which no drag resizes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(QApplication::font("QMessageBox"));

    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(messageIcon(*this, icon).pixmap(IconSize, IconSize));
    iconLabel->setAlignment(Qt::AlignTop);

    // A lone carriage return breaks the line on screen; the copied text keeps it as given.
    QString shown = text;
    shown.replace(u"\r\n"_s, u"\n"_s).replace(u"\r"_s, u"\n"_s);
    auto* textLabel = new QLabel(shown, this);
    textLabel->setObjectName(u"Message"_s);
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    // Lines longer than half the screen's width wrap.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int wrapWidth = screen->geometry().width() / 2;
    if (textLabel->sizeHint().width() > wrapWidth) {
        textLabel->setWordWrap(true);
        textLabel->setFixedWidth(wrapWidth);
    }

    auto* ok = new QPushButton(StockStrings::OkButton, this);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setHorizontalSpacing(16);
    // At the top of its row and no larger than the icon, as readers report it.
    layout->addWidget(iconLabel, 0, 0, Qt::AlignTop);
    layout->addWidget(textLabel, 0, 1);
    layout->addWidget(ok, 1, 0, 1, 2, Qt::AlignHCenter);

    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &MessageBox::copyToClipboard);
}

void MessageBox::Show(const QString& text, const QString& caption, QStyle::StandardPixmap icon)
{
    MessageBox box(text, caption, icon, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.adjustSize();
    CentreOnScreen(box);
    if (answerer()) {
        box.show();
        answerer()(box);
        return;
    }
    box.exec();
}

void MessageBox::setAnswerer(Answerer newAnswerer)
{
    answerer() = std::move(newAnswerer);
}

// Esc answers the one button.
void MessageBox::reject()
{
    accept();
}

void MessageBox::copyToClipboard()
{
    QApplication::beep();
    QGuiApplication::clipboard()->setText(
        MessageCopyText(windowTitle(), text, StockStrings::OkButton));
}
