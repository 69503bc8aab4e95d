// The benchmark's window: which exhibits it shows, and their frames drawn and timed in it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "draw/frame_context.h"

struct BenchOptions;
class Scene;

// Playlist indices of the keys (every exhibit, in catalogue order, for none), or the message
// naming an unknown one.
std::string resolveKeys(const std::vector<std::string>& keys, std::vector<int>& indices);

// Makes the exhibit at playlist `index` the current one, and returns it.
Scene& show(int index);

// Shows each exhibit at the playlist indices in turn, all of them `rounds` times over, and
// hands it to `measure` with the round's number (from 0). The first message `measure`
// returns stops the rounds and is returned; otherwise "".
std::string measureInRounds(int rounds, const std::vector<int>& indices,
                            const std::function<std::string(int round, Scene& scene)>& measure);

// Frames drawn the way the options ask.
FrameContext benchContext(const BenchOptions& options);

// One frame of the scene with its controls, shown, then the window's events handled.
void drawSceneFrame(Scene& scene, const FrameContext& context);
// A frame that is only cleared, shown, then the window's events handled.
void drawEmptyFrame();

struct Timing {
    double wallMs = 0;
    double cpuMs = 0; // every thread of the process, the driver's included
    long frames = 0;
};

// Draws frames for `settle` seconds, then times frames for at least `seconds`.
Timing timeFrames(const std::function<void()>& frame, double settle, double seconds);
