#include "tapplication.h"

#include <platform/accessible/accessiblefactory.h>
#include <platform/desktop/endrequests.h>
#include <platform/desktop/nodrops.h>
#include <platform/desktop/processsetup.h>
#include <platform/desktop/startmessages.h>
#include <platform/desktop/taskbartext.h>
#include <platform/forms/messagebox.h>
#include <platform/kernel/applicationhooks.h>
#include <platform/kernel/stockstrings.h>
#include <platform/styles/classicstyle.h>
#include <QAccessible>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QStringList>
#include <rules/applicationtitle.h>
#include <runtime/exception.h>

namespace {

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

// Qt takes its environment, its plugins and the standard streams as it starts, and may have
// something to say from its first line on: the process is readied, step by step, before the
// QApplication base is built. Returns the arguments that the base is given, which outlive it.
QtArguments& readyForQt(int argc, char** argv)
{
    // First of all, before any file is opened: a standard stream left closed would take the
    // number of the next one.
    GuardStandardStreams();
    // From here on a request to end ends the program with status 0, not by the signal: there is
    // nothing to close yet, and the buses' probe below may wait a second.
    EndAtOnceOnRequests();
    // Before Qt starts its helper threads, each of which would make an arena of its own.
    UseOneMallocArena();
    // Qt reads the input method's choice as it starts.
    LoadNoInputMethodUnlessChosen();
    // Before the steps that have something to tell the user, and before Qt, whose page of detail
    // on a start that cannot open a window would bury the one sentence.
    HoldStartMessages(ShowStartFailure);
    // Qt reads the factors as it starts; a dropped one is told among the held messages.
    DropUnusableScaleFactors();
    // Qt's accessibility bridge connects to the buses as it starts, and waits for them.
    ChooseSessionBuses();
    // Qt loads the platform plugin that its environment names as it starts,
    ChoosePlatform();
    // and looks for plugins in the folders that it has by then.
    LoadPluginsFromProgramFolderOnly();

    QtArguments& arguments = qtArguments();
    arguments.argc = argc > 0 ? 1 : 0;
    arguments.argv[0] = argc > 0 ? argv[0] : nullptr;
    return arguments;
}

} // namespace

TApplication::TApplication(
    int& argc, char** argv, const char* const* mainIcon, const QString& desktopEntry)
    : QApplication(readyForQt(argc, argv).argc, qtArguments().argv)
    , title(ApplicationTitle(QFileInfo(applicationFilePath()).fileName()))
    , showRequest(TakeShowRequest(argc, argv))
{
    // Qt 6.4 makes the program accessible only on a bus that it looked up itself: the one chosen
    // before Qt started is joined once Qt runs.
    ConnectAccessibility();
    // Qt's messages, and the set-up's own, are written once the event loop runs: by then the
    // window has opened, or the start has ended with its one sentence.
    WriteStartMessagesOnceRunning();
    Application = this;
    // The texts are German whatever the user's own language, and assistive technology chooses its
    // voice by the application's locale. Numbers are written without a locale, so they stay as
    // they were.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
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
    ApplicationHooks::setErrorHandler(
        [this](std::exception_ptr error) { HandleException(std::move(error)); });
    ApplicationHooks::setHelpHandler([this](int context) { HelpContext(context); });
    TakeNoDrops(*this);
    WatchEndRequests(*this, [this] {
        if (TForm* form = MainForm())
            form->Close();
    });
}

TApplication::~TApplication()
{
    forms.clear();
    ApplicationHooks::setErrorHandler({});
    ApplicationHooks::setHelpHandler({});
    Application = nullptr;
}

void TApplication::adoptForm(TForm* form)
{
    forms.emplace_back(form);
    if (forms.size() == 1) {
        connect(form, &TForm::Closed, this, &TApplication::Terminate);
        PrepareFirstShow(*form, showRequest);
    }
    form->AfterConstruction();
}

void TApplication::Run()
{
    TForm* form = MainForm();
    if (!form)
        return;
    SetTaskbarText(*form, title);
    switch (showRequest) {
    case ShowRequest::Maximized:
        form->showMaximized();
        break;
    case ShowRequest::MinNoActive:
        form->showMinimized();
        break;
    case ShowRequest::Normal:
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
