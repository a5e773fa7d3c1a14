#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <platform/desktop/processsetup.h>
#include <unistd.h>

// A standard stream closed by the one who started the program would be the number of the next
// file opened, the X server's socket among them, and a message meant for the user would go there.
// A reader of the program's output that has gone away is no reason to end.
void GuardStandardStreams()
{
    for (int stream : { STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO }) {
        if (::fcntl(stream, F_GETFD) < 0)
            ::open("/dev/null", O_RDWR);
    }
    std::signal(SIGPIPE, SIG_IGN);
}
