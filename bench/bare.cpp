// The yardstick for Kivrel's start-up: the same window built the plainest way on Qt Widgets, with
// none of the platform layer. Same title, client size, control positions, fonts, glyphs and style,
// so that what the benchmark sees on top of this is the layer's own cost.
//
// Options, to tell which part of a start-up costs what:
//   --style=NAME          the widget style (default: Windows, the style under Kivrel's look)
//   --window-icon=HOW     the title bar's icon: array (default: straight from the compiled-in XPM,
//                         as Kivrel loads it), file (QIcon on the resource ":/MAINICON", as
//                         Kivrel once did), pixmap (a QPixmap of that resource read as XPM), none
//   --label-fonts=HOW     direct (default), or detour: each caption measured first in the bold
//                         default-size font and in the form's 10-pixel bold font, as Kivrel's
//                         layout file and density scaling have it, before its own 11 pixels
//   --recentre            centre the window again, frame and all, when it is first exposed
//                         framed, as Kivrel does
//   --size-steps          instead of a fixed size, a minimum size and size steps larger than any
//                         screen, so that the window can be maximised but not dragged, as Kivrel
//   --no-glyphs           buttons without glyphs
//   --work                the buttons do Kivrel's work, for the interaction benchmark: Erzeugen
//                         lists ten random numbers, Sortieren sorts them with the same sort,
//                         Information shows the same message (QMessageBox), Schließen closes;
//                         each pair takes turns as in Kivrel. Alt+letter clicks at once through a
//                         QShortcut, Alt+S sorting while sorting is possible and closing
//                         otherwise; the lists search as QListWidget does
// It runs until it is closed; the benchmark ends it once it has measured.

#include "../src/sort/kivrelsort.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

#include "../src/mainicon.xpm"
#include "../src/platform/widgets/glyphs/bk_close.xpm"
#include "../src/platform/widgets/glyphs/bk_help.xpm"
#include "../src/platform/widgets/glyphs/bk_ok.xpm"
#include "../src/platform/widgets/glyphs/bk_retry.xpm"

constexpr int GlyphSize = 18;

// The left half of a glyph strip is the picture; its bottom-left colour is the background.
QIcon glyphIcon(const char* const xpm[])
{
    const QImage strip(xpm);
    QPixmap picture = QPixmap::fromImage(strip.copy(0, 0, GlyphSize, GlyphSize));
    picture.setMask(picture.createMaskFromColor(strip.pixelColor(0, strip.height() - 1)));
    return QIcon(picture);
}

QFont arial(int pixels, bool bold)
{
    QFont font(u"Arial"_s);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

enum class WindowIcon { Array, File, Pixmap, None };

struct Options
{
    QString style = u"Windows"_s;
    WindowIcon windowIcon = WindowIcon::Array;
    bool labelDetour = false;
    bool recentre = false;
    bool sizeSteps = false;
    bool glyphs = true;
    bool work = false;
};

// Centres a window, frame included, at its first exposure once the window manager has framed it.
class Recentre : public QObject
{
public:
    explicit Recentre(QWidget& window)
        : QObject(&window)
        , window(window)
    { }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && window.frameGeometry().size() != window.size()) {
            watched->removeEventFilter(this);
            const QRect available = window.screen()->availableGeometry();
            const QSize frame = window.frameGeometry().size();
            window.move(available.x() + (available.width() - frame.width()) / 2,
                available.y() + (available.height() - frame.height()) / 2);
        }
        return false;
    }

private:
    QWidget& window;
};

// The size of a caption as Kivrel's labels take it: the text's advance and the font's height.
void fitToText(QLabel& label)
{
    const QFontMetrics metrics(label.font());
    label.resize(metrics.horizontalAdvance(label.text()), metrics.height());
}

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strncmp(arg, "--style=", 8) == 0)
            options.style = QString::fromUtf8(arg + 8);
        else if (std::strcmp(arg, "--window-icon=array") == 0)
            options.windowIcon = WindowIcon::Array;
        else if (std::strcmp(arg, "--window-icon=file") == 0)
            options.windowIcon = WindowIcon::File;
        else if (std::strcmp(arg, "--window-icon=pixmap") == 0)
            options.windowIcon = WindowIcon::Pixmap;
        else if (std::strcmp(arg, "--window-icon=none") == 0)
            options.windowIcon = WindowIcon::None;
        else if (std::strcmp(arg, "--label-fonts=direct") == 0)
            options.labelDetour = false;
        else if (std::strcmp(arg, "--label-fonts=detour") == 0)
            options.labelDetour = true;
        else if (std::strcmp(arg, "--recentre") == 0)
            options.recentre = true;
        else if (std::strcmp(arg, "--size-steps") == 0)
            options.sizeSteps = true;
        else if (std::strcmp(arg, "--no-glyphs") == 0)
            options.glyphs = false;
        else if (std::strcmp(arg, "--work") == 0)
            options.work = true;
        else if (arg[0] == '-' && arg[1] == '-') {
            std::fprintf(stderr, "kivrel-bare: unknown option %s\n", arg);
            return false;
        }
    }
    return true;
}

// Kivrel's work behind the buttons, written the plain way.
void addWork(QWidget& window, const std::array<QListWidget*, 2>& lists,
    const std::array<QPushButton*, 4>& buttons)
{
    auto [generate, sort, information, close] = buttons;
    auto numbers = std::make_shared<std::array<int, 10>>();
    QObject::connect(generate, &QPushButton::clicked, &window, [=] {
        generate->setEnabled(false);
        sort->setEnabled(true);
        lists[0]->clear();
        lists[1]->clear();
        for (int& number : *numbers) {
            number = QRandomGenerator::global()->bounded(100) + 1;
            lists[0]->addItem(QString::number(number));
        }
    });
    QObject::connect(sort, &QPushButton::clicked, &window, [=] {
        generate->setEnabled(true);
        sort->setEnabled(false);
        kivrelSort(*numbers);
        for (const int number : *numbers)
            lists[1]->addItem(QString::number(number));
    });
    QObject::connect(information, &QPushButton::clicked, &window, [&window] {
        QMessageBox::information(&window, u"Informationen"_s,
            u"Kivrel (V1.0)\nDemonstrationsprogramm zum Kivrel-Sortieralgorithmus.\n\n"
            "Das Kivrel-Team, 2026\n\nDieses Programm ist Freeware.\n"
            "Es darf für private Zwecke frei kopiert\nund unverändert weitergegeben werden.\n\n"
            "Kontakt: kivrel@example.org"_s);
    });
    QObject::connect(close, &QPushButton::clicked, &window, &QWidget::close);
    // A button's own mnemonic clicks only after Qt's 100 ms of animation, and two buttons on S
    // would only trade the focus: one shortcut for each letter clicks at once.
    for (QPushButton* button : buttons)
        button->setShortcut({});
    const auto shortcut = [&window](QKeyCombination key, auto act) {
        QObject::connect(new QShortcut(key, &window), &QShortcut::activated, &window, act);
    };
    shortcut(Qt::ALT | Qt::Key_E, [=] { generate->isEnabled() ? generate->click() : void(); });
    shortcut(Qt::ALT | Qt::Key_S, [=] { sort->isEnabled() ? sort->click() : close->click(); });
    shortcut(Qt::ALT | Qt::Key_I, [=] { information->click(); });
}

} // namespace

int main(int argc, char* argv[])
{
    Options options;
    if (!parse(argc, argv, options))
        return 2;
    QApplication application(argc, argv);
    if (QStyle* style = QStyleFactory::create(options.style))
        QApplication::setStyle(style);
    switch (options.windowIcon) {
    case WindowIcon::Array:
        QApplication::setWindowIcon(QIcon(QPixmap(mainicon_xpm)));
        break;
    case WindowIcon::File:
        QApplication::setWindowIcon(QIcon(u":/MAINICON"_s));
        break;
    case WindowIcon::Pixmap:
        QApplication::setWindowIcon(QIcon(QPixmap(u":/MAINICON"_s, "XPM")));
        break;
    case WindowIcon::None:
        break;
    }

    QWidget window;
    window.setWindowTitle(u"Kivrel (V1.0)"_s);
    window.setFont(arial(10, false));
    if (options.sizeSteps) {
        window.resize(274, 261);
        window.winId();
        window.setMinimumSize(window.size());
        window.setBaseSize(window.size());
        window.setSizeIncrement(1 << 16, 1 << 16);
    } else {
        window.setFixedSize(274, 261);
    }

    auto* headline = new QLabel(u"Kivrel (V1.0)"_s, &window);
    headline->setGeometry(13, 13, 248, 46);
    headline->setFont(arial(21, true));
    headline->setAlignment(Qt::AlignCenter);
    headline->setFrameStyle(QFrame::Panel | QFrame::Raised);
    headline->setLineWidth(1);
    headline->setAutoFillBackground(true);
    QPalette navy = headline->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    headline->setPalette(navy);

    const struct
    {
        const char16_t* text;
        int x;
    } captions[] = { { u"Unsortiert:", 13 }, { u"Sortiert:", 91 } };
    for (const auto& caption : captions) {
        auto* label = new QLabel(QString::fromUtf16(caption.text), &window);
        label->move(caption.x, 85);
        if (options.labelDetour) {
            // The layout file gives a family and no size: the application's default point size.
            QFont bold(u"Arial"_s, QApplication::font().pointSize());
            bold.setBold(true);
            label->setFont(bold);
            fitToText(*label);
            label->setFont(arial(10, true));
            fitToText(*label);
        }
        label->setFont(arial(11, true));
        label->adjustSize();
    }

    std::array<QListWidget*, 2> lists {};
    for (const int x : { 13, 91 }) {
        auto* list = new QListWidget(&window);
        lists.at(x == 13 ? 0 : 1) = list;
        list->setGeometry(x, 104, 59, 144);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // As in Kivrel: the first button, not a list, has the focus when the window opens.
        list->setFocusPolicy(Qt::ClickFocus);
    }

    const struct
    {
        const char16_t* text;
        const char* const* glyph;
        int y;
        int height;
        bool enabled;
    } buttons[] = {
        { u"&Erzeugen", bk_ok_xpm, 104, 24, true },
        { u"&Sortieren", bk_retry_xpm, 137, 24, false },
        { u"&Information", bk_help_xpm, 191, 24, true },
        { u"&Schließen", bk_close_xpm, 223, 25, true },
    };
    std::array<QPushButton*, 4> made {};
    for (const auto& entry : buttons) {
        auto* button = new QPushButton(QString::fromUtf16(entry.text), &window);
        made.at(&entry - buttons) = button;
        button->setGeometry(176, entry.y, 85, entry.height);
        if (options.glyphs) {
            button->setIcon(glyphIcon(entry.glyph));
            button->setIconSize({ GlyphSize, GlyphSize });
        }
        button->setEnabled(entry.enabled);
        if (entry.glyph == bk_ok_xpm) {
            button->setDefault(true);
            button->setFocus();
        }
    }

    if (options.work)
        addWork(window, lists, made);

    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.center() - window.rect().center());
    if (options.recentre) {
        window.winId();
        window.windowHandle()->installEventFilter(new Recentre(window));
    }
    window.show();
    return application.exec();
}
