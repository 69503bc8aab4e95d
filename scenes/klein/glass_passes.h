// The two passes that draw the bottle as glass: a film lit from the eye, then highlights.
#pragma once

#include <GL/gl.h>

// Shiny material: white highlights of shininess 50 over the given ambient and diffuse colour.
void setShinyMaterial(double r, double g, double b, double a);

// Switches from the scene's light to light 4 at the eye, with the given specular strength,
// and turns on alpha blending, so that every layer of the film shows through the others.
// Saves the colour-buffer state (blending among it) for addHighlightsAndEndGlass.
void beginEyeLitFilm(double specular);

// Back to the scene's light, in black with additive blending: whatever is drawn next adds
// only the highlights of the scene's light.
void beginHighlights();
// Puts blending back as beginEyeLitFilm found it.
void endGlass();

// The highlights of the whole film, by replaying its display list, and the end of the glass.
void addHighlightsAndEndGlass(GLuint filmList);
