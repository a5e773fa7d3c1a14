#pragma once

// The Windows API as the desktop part uses it: the wide-character functions, without the macros
// that clash with Qt's names.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

class QWidget;

// The native window of a top-level widget, made if it does not exist yet; none off Windows' own
// platform.
HWND NativeWindow(QWidget& window);
