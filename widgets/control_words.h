// The Italian words a control's value is said in, for screen readers: the one place a
// translation swaps them. The scenes pick the words that fit what each control does.
#pragma once

#include <functional>
#include <string>

class Adjustable;

// "40 per cento" for a share of 0.4, rounded to a whole per cent.
std::string percentText(double share);
// A twist in half-turns, as the strips snap it: "0 mezzi giri", "1 mezzo giro", "3 mezzi giri",
// and "tra 1 e 2 mezzi giri" away from a whole one.
std::string halfTurnsText(double radians);
// An angle within one turn, in whole degrees from 0 to 359: "45 gradi".
std::string degreesText(double radians);
// An angle as turns of the dial, to two decimals with a decimal comma: "1,25 giri", "1 giro".
std::string turnsText(double radians);

// A control's reading as a share of its range, in per cent.
std::function<std::string(double)> percentOfRange(const Adjustable& control);
