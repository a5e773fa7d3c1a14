/* Reads a top-level window as Windows itself has it, for the tests under Wine, and acts on it as
 * the title bar's boxes and the system menu do.
 *
 *   winprobe TITLE                  one line of JSON: the window's rectangle, its client area in
 *                                   screen pixels, its border and boxes, its state, whether it
 *                                   is the foreground window, its monitor and work area, its dpi
 *   winprobe TITLE maximize|minimize|restore|close
 *                                   posts the system command that the box sends
 *   winprobe TITLE wm_close         posts WM_CLOSE, as taskkill does without /F
 *   winprobe TITLE activate         makes the window the foreground window, as the task switcher
 *                                   does
 *   winprobe TITLE end_cancelled    sends WM_ENDSESSION with FALSE: another program refused
 *                                   the end of the session that this one had agreed to
 *   winprobe TITLE texts            the texts of the window's controls, one a line, in UTF-8
 *   winprobe TITLE taskbar          one line of JSON: the taskbar buttons of the window's process,
 *                                   each with its text and whether it shows minimised (Wine
 *                                   answers no other process's WM_GETICON: the icon is read from
 *                                   the X window)
 *   winprobe -clipboard             the clipboard's text, in UTF-8, byte for byte
 *   winprobe -file PROGRAM          one line of JSON: the program file's version resource (its
 *                                   German strings), and whether it carries the icon MAINICON
 *   winprobe -start SHOW PROGRAM    starts PROGRAM with the show state SHOW (SW_..., a number)
 *                                   in its start-up information, as a shortcut's "Run" field
 *                                   hands it over, and returns at once
 *
 * Exit status 2 when no visible top-level window has that title. */
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

static void print_rect(const char* name, RECT r)
{
    printf(
        "\"%s\": [%ld, %ld, %ld, %ld], ", name, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

/* The density that the user set for the screen. */
static int screen_dpi(void)
{
    HDC screen = GetDC(NULL);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(NULL, screen);
    return dpi;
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
    /* the close box comes with the system menu */
    printf("\"thick_frame\": %s, \"maximize_box\": %s, \"minimize_box\": %s, "
           "\"close_box\": %s, ",
        style & WS_THICKFRAME ? "true" : "false", style & WS_MAXIMIZEBOX ? "true" : "false",
        style & WS_MINIMIZEBOX ? "true" : "false", style & WS_SYSMENU ? "true" : "false");
    printf("\"maximized\": %s, \"minimized\": %s, \"enabled\": %s, \"foreground\": %s, "
           "\"dpi\": %d}\n",
        IsZoomed(window) ? "true" : "false", IsIconic(window) ? "true" : "false",
        IsWindowEnabled(window) ? "true" : "false",
        GetForegroundWindow() == window ? "true" : "false", screen_dpi());
    return 0;
}

static BOOL first_button = TRUE;

static const struct
{
    const char* name;
    WPARAM command;
} commands[] = {
    { "maximize", SC_MAXIMIZE },
    { "minimize", SC_MINIMIZE },
    { "restore", SC_RESTORE },
    { "close", SC_CLOSE },
};

static BOOL CALLBACK print_text(HWND control, LPARAM unused)
{
    (void)unused;
    wchar_t text[1024];
    char utf8[4096];
    if (GetWindowTextW(control, text, 1024) > 0
        && WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL) > 0)
        printf("%s\n", utf8);
    return TRUE;
}

/* Windows gives a button to each shown top-level window that is no tool window and has no owner,
 * or asks for one (WS_EX_APPWINDOW). */
static BOOL has_taskbar_button(HWND window)
{
    const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    if (!IsWindowVisible(window) || (exStyle & WS_EX_TOOLWINDOW))
        return FALSE;
    return (exStyle & WS_EX_APPWINDOW) || !GetWindow(window, GW_OWNER);
}

static BOOL CALLBACK print_button(HWND window, LPARAM process)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != (DWORD)process || !has_taskbar_button(window))
        return TRUE;
    wchar_t text[1024] = L"";
    char utf8[4096] = "";
    GetWindowTextW(window, text, 1024);
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
    /* Qt's titles are plain text: no quote or backslash to escape. */
    printf("%s{\"text\": \"%s\", \"minimized\": %s}", first_button ? "" : ", ", utf8,
        IsIconic(window) ? "true" : "false");
    first_button = FALSE;
    return TRUE;
}

static int print_taskbar(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    _setmode(_fileno(stdout), _O_BINARY);
    printf("[");
    EnumWindows(print_button, (LPARAM)process);
    printf("]\n");
    return 0;
}

static int print_clipboard(void)
{
    if (!OpenClipboard(NULL))
        return 1;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const wchar_t* text = data ? GlobalLock(data) : NULL;
    int status = 3;
    if (text) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
        char* utf8 = malloc(size);
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, size, NULL, NULL);
        /* Binary: the C run-time would write each line feed as a carriage return and one. */
        _setmode(_fileno(stdout), _O_BINARY);
        fwrite(utf8, 1, size - 1, stdout);
        free(utf8);
        GlobalUnlock(data);
        status = 0;
    }
    CloseClipboard();
    return status;
}

static void print_version_string(const void* info, const wchar_t* name)
{
    wchar_t path[64];
    swprintf(path, 64, L"\\StringFileInfo\\040704B0\\%ls", name);
    const wchar_t* value = NULL;
    UINT length = 0;
    char utf8[512] = "";
    if (VerQueryValueW(info, path, (void**)&value, &length) && length > 0)
        WideCharToMultiByte(CP_UTF8, 0, value, -1, utf8, sizeof utf8, NULL, NULL);
    printf("\"%ls\": \"%s\", ", name, utf8);
}

static int print_file(const wchar_t* program)
{
    const DWORD size = GetFileVersionInfoSizeW(program, NULL);
    void* info = size ? malloc(size) : NULL;
    if (!info || !GetFileVersionInfoW(program, 0, size, info)) {
        free(info);
        return 3;
    }
    printf("{");
    static const wchar_t* const names[]
        = { L"ProductName", L"ProductVersion", L"FileVersion", L"FileDescription" };
    for (size_t i = 0; i < sizeof names / sizeof *names; ++i)
        print_version_string(info, names[i]);
    free(info);
    HMODULE module = LoadLibraryExW(program, NULL, LOAD_LIBRARY_AS_DATAFILE);
    const BOOL icon = module && FindResourceW(module, L"MAINICON", (LPCWSTR)RT_GROUP_ICON);
    if (module)
        FreeLibrary(module);
    printf("\"MAINICON\": %s}\n", icon ? "true" : "false");
    return 0;
}

static int start_program(const wchar_t* show, wchar_t* program)
{
    STARTUPINFOW startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = (WORD)_wtoi(show);
    PROCESS_INFORMATION process;
    if (!CreateProcessW(NULL, program, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
        return 1;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

int wmain(int argc, wchar_t** argv)
{
    /* Per-monitor aware, as Qt makes the program: both then see the screen's own pixels. */
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    if (argc == 4 && wcscmp(argv[1], L"-start") == 0)
        return start_program(argv[2], argv[3]);
    if (argc < 2 || argc > 3) {
        fprintf(stderr,
            "usage: winprobe TITLE [maximize|minimize|restore|close|wm_close|end_cancelled\n"
            "                       |activate|texts|taskbar]\n"
            "       winprobe -clipboard\n"
            "       winprobe -file PROGRAM\n"
            "       winprobe -start SHOW PROGRAM\n");
        return 1;
    }
    if (argc == 2 && wcscmp(argv[1], L"-clipboard") == 0)
        return print_clipboard();
    if (argc == 3 && wcscmp(argv[1], L"-file") == 0)
        return print_file(argv[2]);
    HWND window = FindWindowW(NULL, argv[1]);
    if (!window || !IsWindowVisible(window))
        return 2;
    if (argc == 2)
        return describe(window);
    if (wcscmp(argv[2], L"texts") == 0) {
        _setmode(_fileno(stdout), _O_BINARY);
        EnumChildWindows(window, print_text, 0);
        return 0;
    }
    if (wcscmp(argv[2], L"taskbar") == 0)
        return print_taskbar(window);
    if (wcscmp(argv[2], L"activate") == 0)
        return SetForegroundWindow(window) ? 0 : 1;
    if (wcscmp(argv[2], L"wm_close") == 0)
        return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
    if (wcscmp(argv[2], L"end_cancelled") == 0) {
        SendMessageW(window, WM_ENDSESSION, FALSE, 0);
        return 0;
    }
    for (size_t i = 0; i < sizeof commands / sizeof *commands; ++i) {
        char name[16];
        snprintf(name, sizeof name, "%ls", argv[2]);
        if (strcmp(name, commands[i].name) == 0)
            return PostMessageW(window, WM_SYSCOMMAND, commands[i].command, 0) ? 0 : 1;
    }
    fprintf(stderr, "winprobe: no command %ls\n", argv[2]);
    return 1;
}
