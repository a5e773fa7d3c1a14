#pragma once

#include <exception>
#include <memory>
#include <platform/desktop/showrequest.h>
#include <platform/forms/tform.h>
#include <QApplication>
#include <vector>

// The application object: owns the forms, shows the first one as the main form, runs the message
// loop until the main form closes, and shows every error that escapes an event handler. A request
// to end from outside (SIGTERM, SIGHUP, SIGINT) closes the main form as its close box does.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    // Takes the show request with which the program was started out of the arguments. Qt is given
    // none of them: its own options would change the program's window. The main icon,
    // an XPM picture, is shown in the title bar of every window; without one, none is. The
    // desktop entry's name is what a Wayland compositor matches with the window's app id.
    TApplication(int& argc, char** argv, const char* const* mainIcon = nullptr,
        const QString& desktopEntry = {});
    ~TApplication() override;

    void Initialize() { }

    // Constructs a form, which the application then owns; the first one becomes the main form.
    template<class Form> void CreateForm(Form*& reference)
    {
        auto* form = new Form();
        reference = form;
        adoptForm(form);
    }

    // Shows the main form as the show request asks and processes messages until it closes.
    void Run();
    void Terminate() { quit(); }

    TForm* MainForm() const { return forms.empty() ? nullptr : forms.front().get(); }
    QString Title() const { return title; }

    // Shows an error that escaped an event handler; the program goes on.
    void HandleException(std::exception_ptr error);

    void HelpContext(int context) { emit OnHelp(context); }

signals:
    // A help topic was asked for; there is no help viewer unless a program connects one.
    void OnHelp(int context);

private:
    void adoptForm(TForm* form);

    std::vector<std::unique_ptr<TForm>> forms;
    QString title;
    ShowRequest showRequest = ShowRequest::Normal;
};

// The one application object.
inline TApplication* Application = nullptr;
