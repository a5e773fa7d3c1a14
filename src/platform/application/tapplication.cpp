#include "tapplication.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <platform/accessible/accessiblefactory.h>
#include <platform/desktop/platformchoice.h>
#include <platform/desktop/taskbartext.h>
#include <platform/forms/messagebox.h>
#include <platform/kernel/applicationhooks.h>
#include <platform/kernel/stockstrings.h>
#include <platform/styles/classicstyle.h>
#include <QAccessible>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <rules/applicationtitle.h>
#include <runtime/exception.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Qt ends the process with an abort when it cannot reach a display, after a page of detail. Its
// messages wait until the start has succeeded; a failure says one sentence and ends cleanly.
QStringList& startMessages()
{
    static QStringList messages;
    return messages;
}

void holdStartMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(StockStrings::NoDisplay));
        std::_Exit(EXIT_FAILURE);
    }
    startMessages().append(message);
}

void releaseStartMessages()
{
    qInstallMessageHandler(nullptr);
    for (const QString& message : std::as_const(startMessages()))
        std::fprintf(stderr, "%s\n", qPrintable(message));
    startMessages().clear();
}

// The user's session bus where systemd sessions keep it, found as D-Bus itself finds it: a socket
// of the user's own in the runtime folder. Empty when there is none.
QByteArray userBusAddress()
{
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        return {};
    const QByteArray path = folder + "/bus";
    struct stat status = {};
    if (::stat(path.constData(), &status) != 0 || !S_ISSOCK(status.st_mode)
        || status.st_uid != ::getuid())
        return {};
    // An address writes every byte but [-0-9A-Za-z_/.*] as %XX.
    return "unix:path=" + path.toPercentEncoding("/*", "~");
}

int& beforeQt(int& argc)
{
    // The program's own code runs in one thread: Qt's helper threads need no malloc arenas of
    // their own, each with pages of its own.
    mallopt(M_ARENA_MAX, 1);
    // There is no text input, so no input method to load, unless the user has chosen one.
    if (!qEnvironmentVariableIsSet("QT_IM_MODULE"))
        qputenv("QT_IM_MODULE", "none");
    qInstallMessageHandler(holdStartMessage);
    // Outside a desktop session Qt's D-Bus would launch a bus of its own and write its address
    // under the home folder; a program that keeps nothing must not. The user's own bus, where
    // screen readers find programs, is joined all the same.
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
        const QByteArray userBus = userBusAddress();
        qputenv("DBUS_SESSION_BUS_ADDRESS", userBus.isEmpty() ? "disabled:" : userBus);
    }
    ChoosePlatform();
    return argc;
}

// Qt takes options of its own from the command line (a caption, a window class, a style, a
// layout direction, a geometry, another platform or display); the window is the program's alone,
// so Qt is given the program's name and nothing after it.
struct QtArguments
{
    int argc = 0;
    char* argv[2] = { nullptr, nullptr };
};

QtArguments& qtArguments()
{
    static QtArguments arguments;
    return arguments;
}

int& programNameOnly(int& argc, char** argv)
{
    QtArguments& arguments = qtArguments();
    arguments.argc = argc > 0 ? 1 : 0;
    arguments.argv[0] = argc > 0 ? argv[0] : nullptr;
    return arguments.argc;
}

} // namespace

TApplication::TApplication(
    int& argc, char** argv, const char* const* mainIcon, const QString& desktopEntry)
    : QApplication(programNameOnly(beforeQt(argc), argv), qtArguments().argv)
    , title(ApplicationTitle(QFileInfo(applicationFilePath()).fileName()))
    , showRequest(TakeShowRequest(argc, argv))
{
    releaseStartMessages();
    Application = this;
    // The application owns its style.
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
    setStyle(new ClassicStyle);
    QAccessible::installFactory(AccessibleFactory);
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
    // From the picture in memory: a file name would make Qt sniff its type and load image plugins.
    if (mainIcon)
        setWindowIcon(QIcon(QPixmap(mainIcon)));
    // The application's name, for the desktop: the X11 window class and the desktop entry.
    setApplicationName(title);
    setDesktopFileName(desktopEntry);
    // The application ends when its main form closes, not when its last window does.
    setQuitOnLastWindowClosed(false);
    ApplicationHooks::SetErrorHandler(
        [this](std::exception_ptr error) { HandleException(std::move(error)); });
    ApplicationHooks::SetHelpHandler([this](int context) { HelpContext(context); });
    connect(&terminationSignals, &TerminationSignals::Received, this, [this] {
        if (TForm* form = MainForm())
            form->Close();
    });
}

TApplication::~TApplication()
{
    forms.clear();
    ApplicationHooks::SetErrorHandler({});
    ApplicationHooks::SetHelpHandler({});
    Application = nullptr;
}

TApplication::TShowRequest TApplication::TakeShowRequest(int& argc, char** argv)
{
    TShowRequest request = ShowNormal;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-showcmd") == 0 && i + 1 < argc) {
            const char* value = argv[++i];
            if (std::strcmp(value, "maximized") == 0)
                request = ShowMaximized;
            else if (std::strcmp(value, "minnoactive") == 0)
                request = ShowMinNoActive;
            continue;
        }
        argv[kept++] = argv[i];
    }
    if (argc > 0) {
        argc = kept;
        argv[argc] = nullptr;
    }
    return request;
}

void TApplication::adoptForm(TForm* form)
{
    forms.emplace_back(form);
    if (forms.size() == 1)
        connect(form, &TForm::Closed, this, &TApplication::Terminate);
    form->AfterConstruction();
}

void TApplication::Run()
{
    TForm* form = MainForm();
    if (!form)
        return;
    SetTaskbarText(*form, title);
    switch (showRequest) {
    case ShowMaximized:
        form->showMaximized();
        break;
    case ShowMinNoActive:
        form->setAttribute(Qt::WA_ShowWithoutActivating);
        form->showMinimized();
        break;
    case ShowNormal:
        form->show();
        break;
    }
    exec();
}

void TApplication::HandleException(std::exception_ptr error)
{
    QString text;
    try {
        std::rethrow_exception(std::move(error));
    } catch (const Exception& platformError) {
        text = platformError.Message();
    } catch (const std::bad_alloc&) {
        text = StockStrings::OutOfMemory;
    } catch (const std::exception& other) {
        text = QString::fromUtf8(other.what());
    } catch (...) {
        text = StockStrings::UnknownError;
    }
    MessageBox::Show(text, title, QStyle::SP_MessageBoxCritical);
}
