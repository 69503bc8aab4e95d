// The exhibit's description, shown on request over the picture: the text in the controls'
// stroke letters, light on a dark backing, broken into lines to fit the window, below the
// title band.
#pragma once

#include <string>
#include <vector>

#include "widgets/title_caption.h"

// How the description is set in a window, in window pixels (origin bottom-left).
struct DescriptionLayout {
    CaptionBox box;                 // the backing; the text lies inside it
    std::vector<std::string> lines; // the text broken at spaces, top line first
    double factor = 0.0;            // from font units to pixels
    double lineHeight = 0.0;        // from one baseline to the next
    double firstBaseline = 0.0;     // the top line's baseline
    double textLeft = 0.0;          // where every line starts
    double lineWidth = 1.0;         // of the letters' strokes, pixels
};

// The letters' designed size at UI scale 1, font units to pixels: capitals 13 pixels high.
constexpr double descriptionLetterFactor = 0.13;

// What else takes room in the window where a layout moved it, in window pixels.
struct DescriptionRoom {
    Rect reserved;                // a corner the box keeps below; empty: none
    double controlsTop = -1.0;    // the top of the exhibit's controls; negative: as designed
    double selectorBottom = -1.0; // the bottom of the colour selector; negative: as designed
};

// Lays `text` out in a width x height window at this UI scale. The box keeps below the band
// that the caption of `title` takes (whether the title is drawn or not); centred across, its
// lines never longer than about seventy letters. Where the window leaves room it also keeps
// below the colour selector when that is shown and above the exhibit's controls at the
// bottom, its letters at their designed size or, rather than cover a control, down to three
// quarters of it. Where even that does not fit it covers the selector, then the controls, and
// last its letters shrink further: the box never leaves the window.
DescriptionLayout layoutDescription(const std::string& text, const std::string& title,
                                    bool selectorShown, int width, int height, double uiScale);
// The same, with the controls, the selector and a reserved corner where `room` says.
DescriptionLayout layoutDescription(const std::string& text, const std::string& title,
                                    bool selectorShown, int width, int height, double uiScale,
                                    const DescriptionRoom& room);

// Lays out lines given one by one (none is broken) in the middle of a width x height window,
// the letters at their designed size or smaller where the window is too small for them.
DescriptionLayout layoutLines(const std::vector<std::string>& lines, int width, int height,
                              double uiScale);

// The width of one line as drawDescription sets it, in font units: its words, and a narrower
// space between them than the font's own.
double descriptionLineWidth(const std::string& line);

// Draws the laid-out description over whatever is there, in the overlay's projection (one
// unit per window pixel, origin bottom-left); leaves matrices and GL state as it found them.
void drawDescription(const DescriptionLayout& layout);
