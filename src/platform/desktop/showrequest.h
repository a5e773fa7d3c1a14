#pragma once

class QWidget;

// How the program was asked to show its main window when it was started: on X11 desktops by the
// option "-showcmd maximized|minnoactive", which is taken out of the arguments; on Windows by the
// show state that the starting program handed over (start /max, start /min, a shortcut's "Run").
enum class ShowRequest { Normal, Maximized, MinNoActive };

ShowRequest TakeShowRequest(int& argc, char** argv);

// Readies a top-level window, before its native window is made, for the first show that the
// request asks for.
void PrepareFirstShow(QWidget& window, ShowRequest request);
