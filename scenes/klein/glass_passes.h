// The two passes that draw the bottle as glass: a film lit from the eye, then highlights.
#pragma once

#include <GL/gl.h>

// Shiny material: white highlights of shininess 50 over the given ambient and diffuse colour.
void setShinyMaterial(double r, double g, double b, double a);

// The blend function in force before the glass, put back by endGlass.
struct SavedBlendFunction {
    GLint source = GL_ONE;
    GLint destination = GL_ZERO;
};

// Switches from the scene's light to light 4 at the eye, with the given specular strength,
// and turns on alpha blending, so that every layer of the film shows through the others.
SavedBlendFunction beginEyeLitFilm(double specular);

// Back to the scene's light; adds only its highlights, by replaying the film's display list
// in black with additive blending; then turns blending off and restores its function.
void addHighlightsAndEndGlass(GLuint filmList, const SavedBlendFunction& saved);
