// How one drawing of a scene and its controls is to be made: chosen by whoever asks for the
// drawing, never kept on the scene.
#pragma once

struct FrameContext {
    // Draw as before the faster ways of sending the same picture existed: finer tessellation,
    // everything sent afresh. Kept to compare pictures against.
    bool referencePath = false;
    // A model of the scene is being recorded: it draws in its own coordinates, the view's
    // placement and turn giving way to the identity, and keeps every face.
    bool modelCoordinates = false;
    // Which of the scene's named passes draw: bit i for passNames()[i]. A benchmark draws
    // each alone.
    unsigned passes = ~0u;
    // The controls in their high-contrast colours (the scene is drawn as ever).
    bool highContrast = false;
};
