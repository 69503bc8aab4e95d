// The drawing state every scene and every overlay starts from, given and taken back by a scope.
#pragma once

// For as long as it lives, the GL state a picture can depend on (enables, lighting and
// materials, current colour and normal, blending, depth, polygon, line and point settings)
// is saved and set to one starting point: lighting and depth test on, blending, textures and
// colour material off, the default material on both faces, the default blend function,
// depth writes on; the line width and point size stay as the caller set them. Whatever was
// drawn before, a scene's picture then depends only on the scene (and the size it is drawn
// at); whatever the scene changes is given back when the scope ends. The matrices, the
// viewport, the lights' own settings (made when a scene is switched in) and texture images
// are left alone.
class DrawingStateScope {
public:
    DrawingStateScope();
    ~DrawingStateScope();
    DrawingStateScope(const DrawingStateScope&) = delete;
    DrawingStateScope& operator=(const DrawingStateScope&) = delete;
};
