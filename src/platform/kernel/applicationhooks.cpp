/*
 * Holds one process-wide handler each for errors and help, empty until set; setting again replaces
 * it, and an empty one clears it.
 */
#include "applicationhooks.h"

#include <utility>

namespace ApplicationHooks {
namespace {

    // A function-local static is built on first use, whatever the order of static initialisation.
    ErrorHandler& errorHandler()
    {
        static ErrorHandler handler;
        return handler;
    }

    HelpHandler& helpHandler()
    {
        static HelpHandler handler;
        return handler;
    }

} // namespace

void setErrorHandler(ErrorHandler handler)
{
    errorHandler() = std::move(handler);
}

void setHelpHandler(HelpHandler handler)
{
    helpHandler() = std::move(handler);
}

void ReportError(std::exception_ptr error)
{
    if (!errorHandler())
        std::rethrow_exception(std::move(error));
    errorHandler()(std::move(error));
}

void RequestHelp(int context)
{
    // With no handler the request is dropped, whereas an error is rethrown.
    if (helpHandler())
        helpHandler()(context);
}

} // namespace ApplicationHooks
