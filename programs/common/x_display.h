// The X display for the programs that check for one before their toolkit opens a window.
#pragma once

#include <X11/Xlib.h>

// Opens the display DISPLAY names, or null when there is none. A server that resets when its
// last client leaves drops a connection made while it resets; such a refusal is tried again
// for up to two seconds, so a program started just as another one ended still gets its display.
Display* openDisplayPatiently();
