// The window's event handlers and the pointer state they share.
#pragma once

#include <vector>

#include "app/elapsed_time.h"
#include "app/interactor.h"
#include "geom/vec.h"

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
// Samples since the last button press; defined with the other process-wide objects.
extern std::vector<PointerSample> dragHistory;

// Builds the playlist and prepares the first scene; run once before the main loop.
void startUp();
// Gives the scene on show its projection and light; the second half of startUp.
void prepareFirstScene();

class Scene;
// Clears, draws the scene and, unless told not to, its panel over it; leaves the buffers
// unswapped. `tile`, when given, is a column-major matrix put in front of both projections,
// so that the viewport shows one part of a larger picture.
void drawFrame(Scene& scene, bool withPanel, const double* tile = nullptr);

void onDisplay();
void onReshape(int width, int height);
void onIdle();
void onKeyboard(unsigned char key, int x, int y);
void onSpecialKey(int key, int x, int y);
void onMouse(int button, int state, int x, int y);
void onMotion(int x, int y);
void onPassiveMotion(int x, int y);

// Moves the hover target to whatever lies under pointerPos, with leave and enter.
void updateHover();

// Initialises the toolkit with the command line, opens the 800 x 600 window titled
// "Diroraziv" and installs the handlers.
void openWindow(int* argc, char** argv);
