// The two passes that draw the bottle as glass: a film lit from the eye, then highlights.
#pragma once

#include <GL/gl.h>

// Shiny material: white highlights of shininess 50 over the given ambient and diffuse colour.
void setShinyMaterial(double r, double g, double b, double a);

// Switches from the scene's light to light 4 at the eye, with the given specular strength,
// and turns on alpha blending, so that every layer of the film shows through the others.
// Saves the colour-buffer state (blending among it) for addHighlightsAndEndGlass.
void beginEyeLitFilm(double specular);

// Back to the scene's light; adds only its highlights, by replaying the film's display list
// in black with additive blending; then puts blending back as beginEyeLitFilm found it.
void addHighlightsAndEndGlass(GLuint filmList);
