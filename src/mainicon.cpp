/*
 * Makes the XPM picture's array reachable through one constant pointer.
 */
#include "mainicon.xpm"

#include <mainicon.h>

const char* const* const MAINICON = mainicon_xpm;
