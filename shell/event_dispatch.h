// The window's event handlers and the pointer state they share. The handlers call no toolkit
// (event_dispatch.cpp); the freeglut window that installs them is glut_window.cpp.
#pragma once

#include <vector>

#include "core/elapsed_time.h"
#include "core/interactor.h"
#include "core/vec.h"

struct ViewportSizeType {
    int width = 0;
    int height = 0;
};

// One pointer sample of a drag: window pixels (y up) and the clock reading.
struct PointerSample {
    int x;
    int y;
    TimeMs timeMs;
};

extern ViewportSizeType ViewportSize;
extern Vec2 pointerPos;
extern Interactor* hoveredInteractor;
// Samples since the last button press.
extern std::vector<PointerSample> dragHistory;
// How a handler asks the window for a new frame; null while no window is open (tests).
extern void (*redisplayRequest)();

// Builds the playlist and prepares the first scene; run once before the main loop.
void startUp();
// Gives the scene on show its projection and light; the second half of startUp.
void prepareFirstScene();

// The freeglut window's (glut_window.cpp): draws the scene on show and swaps.
void onDisplay();
void onReshape(int width, int height);
// The freeglut window's: asks for the next frame.
void onIdle();
void onKeyboard(unsigned char key, int x, int y);
void onSpecialKey(int key, int x, int y);
void onMouse(int button, int state, int x, int y);
void onMotion(int x, int y);
void onPassiveMotion(int x, int y);

// Moves the hover target to whatever lies under pointerPos, with leave and enter.
void updateHover();
// Tells the hover target the pointer has left it and forgets it, until the next movement.
void leaveHovered();

// The freeglut window's: initialises the toolkit with the command line, opens the 800 x 600 window
// titled "Diroraziv" and installs the handlers.
void openWindow(int* argc, char** argv);
