// The catalogue in a web page: a full-window canvas drawn at the screen's pixel density, whose
// mouse, touch and key events go to the same handlers as the desktop window's.
#pragma once

// Opens the WebGL context on the page's canvas, prepares the catalogue's playlist and starts
// the browser's frame loop. Returns false (after telling the page why) when there is no WebGL.
bool runWebPage();
