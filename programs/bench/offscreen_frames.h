// Frames of one exhibit drawn and finished one after another without being shown, on the
// driven clock: the measurement that the benchmark makes through the driver and its companion
// makes through the portable layer, so that both draw the same frames at the same size.
#pragma once

class Scene;

struct FrameTiming {
    long frames = 0;
    double msPerFrame = 0; // wall time
};

// Draws the exhibit with its panel at width x height into the current context's back buffer,
// never swapped; frame k shows the clock at 16 k ms. `settleFrames` frames are drawn unmeasured,
// then `frames` timed ones, or, when `frames` is 0, as many as fill `seconds`. Each frame ends
// with glFinish.
FrameTiming timeOffscreenFrames(Scene& scene, int width, int height, long settleFrames, long frames,
                                double seconds);
