#include <cstring>
#include <platform/desktop/showrequest.h>
#include <QWidget>

ShowRequest TakeShowRequest(int& argc, char** argv)
{
    ShowRequest request = ShowRequest::Normal;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-showcmd") == 0 && i + 1 < argc) {
            const char* value = argv[++i];
            if (std::strcmp(value, "maximized") == 0)
                request = ShowRequest::Maximized;
            else if (std::strcmp(value, "minnoactive") == 0)
                request = ShowRequest::MinNoActive;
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

// Qt asks the manager not to give a window shown without activating the focus as it maps it.
void PrepareFirstShow(QWidget& window, ShowRequest request)
{
    if (request == ShowRequest::MinNoActive)
        window.setAttribute(Qt::WA_ShowWithoutActivating);
}
