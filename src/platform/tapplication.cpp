#include "tapplication.h"

#include "accessiblecontrolfactory.h"
#include "applicationhooks.h"
#include "applicationtitle.h"
#include "classicstyle.h"
#include "messagebox.h"
#include "platformchoice.h"
#include "stockstrings.h"
#include "taskbartext.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <QAccessible>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <runtime/exception.h>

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

int& beforeQt(int& argc)
{
    qInstallMessageHandler(holdStartMessage);
    // Outside a desktop session Qt's D-Bus would launch a bus of its own and write its address
    // under the home folder; a program that keeps nothing must not.
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    ChoosePlatform();
    return argc;
}

} // namespace

TApplication::TApplication(int& argc, char** argv, const char* const* mainIcon)
    : QApplication(beforeQt(argc), argv)
    , title(ApplicationTitle(QFileInfo(applicationFilePath()).fileName()))
    , showRequest(TakeShowRequest(argc, argv))
{
    releaseStartMessages();
    Application = this;
    // The application owns its style.
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
    setStyle(new ClassicStyle);
    QAccessible::installFactory(TForm::AccessibleFactory);
    QAccessible::installFactory(AccessibleControlFactory);
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
    // From the picture in memory: a file name would make Qt sniff its type and load image plugins.
    if (mainIcon)
        setWindowIcon(QIcon(QPixmap(mainIcon)));
    // The application's name, for the desktop: the X11 window class and the desktop entry.
    setApplicationName(title);
    // The desktop entry's name, which a Wayland compositor matches with the window's app id.
    setDesktopFileName(QStringLiteral(DESKTOP_ENTRY));
    // The application ends when its main form closes, not when its last window does.
    setQuitOnLastWindowClosed(false);
    ApplicationHooks::SetErrorHandler(
        [this](std::exception_ptr error) { HandleException(std::move(error)); });
    ApplicationHooks::SetHelpHandler([this](int context) { HelpContext(context); });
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
