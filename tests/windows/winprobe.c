/* Reads a top-level window as Windows itself has it, for the tests under Wine, and acts on it as
 * the title bar's boxes and the system menu do.
 *
 *   winprobe TITLE                  one line of JSON: the window's rectangle, its client area in
 *                                   screen pixels, its border and boxes, its state, whether it
 *                                   is the foreground window, its monitor and work area, its dpi
 *   winprobe TITLE maximize|minimize|restore|close
 *                                   posts the system command that the box sends
 *
 * Exit status 2 when no visible top-level window has that title. */
#define WIN32_LEAN_AND_MEAN
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

static void print_rect(const char *name, RECT r)
{
    printf("\"%s\": [%ld, %ld, %ld, %ld], ", name, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

static int describe(HWND window)
{
    RECT frame, client;
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    POINT origin = { 0, 0 };
    ClientToScreen(window, &origin);
    OffsetRect(&client, origin.x, origin.y);
    WINDOWPLACEMENT placement;
    memset(&placement, 0, sizeof placement);
    placement.length = sizeof placement;
    GetWindowPlacement(window, &placement);
    MONITORINFO monitor;
    memset(&monitor, 0, sizeof monitor);
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const LONG style = GetWindowLongW(window, GWL_STYLE);

    printf("{");
    print_rect("frame", frame);
    print_rect("client", client);
    /* the normal place, in work-area coordinates as Windows keeps it */
    print_rect("normal", placement.rcNormalPosition);
    print_rect("monitor", monitor.rcMonitor);
    print_rect("work_area", monitor.rcWork);
    printf("\"thick_frame\": %s, \"maximize_box\": %s, \"minimize_box\": %s, ",
        style & WS_THICKFRAME ? "true" : "false", style & WS_MAXIMIZEBOX ? "true" : "false",
        style & WS_MINIMIZEBOX ? "true" : "false");
    printf("\"maximized\": %s, \"minimized\": %s, \"foreground\": %s, \"dpi\": %u}\n",
        IsZoomed(window) ? "true" : "false", IsIconic(window) ? "true" : "false",
        GetForegroundWindow() == window ? "true" : "false", GetDpiForWindow(window));
    return 0;
}

static const struct { const char *name; WPARAM command; } commands[] = {
    { "maximize", SC_MAXIMIZE }, { "minimize", SC_MINIMIZE }, { "restore", SC_RESTORE },
    { "close", SC_CLOSE },
};

int wmain(int argc, wchar_t **argv)
{
    /* Per-monitor aware, as Qt makes the program: both then see the screen's own pixels. */
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: winprobe TITLE [maximize|minimize|restore|close]\n");
        return 1;
    }
    HWND window = FindWindowW(NULL, argv[1]);
    if (!window || !IsWindowVisible(window))
        return 2;
    if (argc == 2)
        return describe(window);
    for (size_t i = 0; i < sizeof commands / sizeof *commands; ++i) {
        char name[16];
        snprintf(name, sizeof name, "%ls", argv[2]);
        if (strcmp(name, commands[i].name) == 0)
            return PostMessageW(window, WM_SYSCOMMAND, commands[i].command, 0) ? 0 : 1;
    }
    fprintf(stderr, "winprobe: no command %ls\n", argv[2]);
    return 1;
}
