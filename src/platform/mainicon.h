#pragma once

// A program's main icon: an XPM picture that the program links in under this name. The
// application object shows it in the title bar of every window; a program without one has none.
[[gnu::weak]] extern const char* const* const MAINICON;
