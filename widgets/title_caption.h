// The exhibit's title across the top of the window, in the stroke font of the controls.
#pragma once

#include <string>

#include "widgets/widget.h"

// Where the caption goes and how large, in window pixels (origin bottom-left).
struct CaptionBox {
    double left = 0, bottom = 0, right = 0, top = 0;
};

// The box the caption of `title` takes in a width x height window at this UI scale: centred
// at the top, capitals about 17 pixels high at scale 1, the band clear of the colour selector;
// narrowed to the window when the title is too long for it.
CaptionBox titleCaptionBox(const std::string& title, int width, int height, double uiScale);
// The same, lowered below `reserved` (window pixels; empty: none) where it would lie under it.
CaptionBox titleCaptionBox(const std::string& title, int width, int height, double uiScale,
                           const Rect& reserved);

// Draws the caption over whatever is there, in the overlay's projection (one unit per window
// pixel, origin bottom-left); leaves matrices and GL state as it found them.
// `highContrast` darkens the band so that white letters keep 4.5:1 over a white model.
void drawTitleCaption(const std::string& title, int width, int height, double uiScale,
                      const Rect& reserved = Rect(), bool highContrast = false);
