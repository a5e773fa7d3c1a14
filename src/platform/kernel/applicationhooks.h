#pragma once

#include <exception>
#include <functional>

// What the platform's controls hand up to the application object, which installs a handler for
// each: an error that escaped one of the program's event handlers, and a request for a help topic.
// The controls know nothing of the application object.
namespace ApplicationHooks {

using ErrorHandler = std::function<void(std::exception_ptr error)>;
using HelpHandler = std::function<void(int context)>;

void setErrorHandler(ErrorHandler handler);
void setHelpHandler(HelpHandler handler);

// Without an application object, nothing could show the error: it goes on up.
void ReportError(std::exception_ptr error);
void RequestHelp(int context);

} // namespace ApplicationHooks

// Runs an event handler of the program; an error that escapes it reaches the application object.
template<class Handler> void CallHandler(Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        ApplicationHooks::ReportError(std::current_exception());
    }
}
