// A display handler that also reports GL errors, for runs that watch the catalogue for faults.
#pragma once

// Draws the frame as the window's own handler does, then reads every pending GL error and
// writes one line for each to standard error: "GL error 0x0502 after frame 12 in KEY".
void onDisplayReportingGlErrors();
// Reads every pending GL error and writes that line for each, counting this as a frame.
void reportGlErrors();
