// The probe's drawings of what rasterisation decides pixel by pixel: stroke letters, wide
// lines, a texture, polygon modes and state changed between primitives.
#pragma once

namespace probe::raster {

void creditsLetters();
void titleLettersFirstHalf();
void titleLettersSecondHalf();
void creditsLettersAtScaleTwoFirstHalf();
void creditsLettersAtScaleTwoSecondHalf();
void listLettersAtScaleTwoAsOneLine();
void texturedBand();
void polygonModeLines();
void stateBetweenPrimitives();
void wideLines();

} // namespace probe::raster
