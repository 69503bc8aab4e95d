// The Italian words of the controls' values.
#include "widgets/control_words.h"

#include <cmath>

#include "widgets/adjustable.h"

namespace {

const double pi = 3.141592653589793;

// A number to two decimals at most, with the decimal comma and no trailing zeros.
std::string decimal(double value) {
    // Rounding to hundredths first carries overflow into the whole part and takes the sign from
    // the rounded value, so 1.999 gives "2" and -0.004 gives "0"; 1.25 gives 125, "1", ",2", "5".
    long hundredths = std::lround(value * 100);
    std::string text = hundredths < 0 ? "-" : "";
    hundredths = std::labs(hundredths);
    text += std::to_string(hundredths / 100);
    const long rest = hundredths % 100;
    if (rest != 0) {
        text += ',';
        text += char('0' + rest / 10);
        if (rest % 10 != 0)
            text += char('0' + rest % 10);
    }
    return text;
}

std::string halfTurns(long count) {
    return std::to_string(count) + (std::labs(count) == 1 ? " mezzo giro" : " mezzi giri");
}

} // namespace

std::string percentText(double share) {
    if (!std::isfinite(share))
        share = 0;
    return std::to_string(std::lround(share * 100)) + " per cento";
}

std::string halfTurnsText(double radians) {
    if (!std::isfinite(radians))
        radians = 0;
    // As the strips snap: within a tenth of a half-turn counts as that whole half-turn.
    const double halves = radians / pi;
    // Flooring keeps negative twists consistent: -0.5 half-turns gives below -1 and part 0.5, so
    // "tra -1 e 0 mezzi giri".
    const double below = std::floor(halves);
    const double part = halves - below;
    if (part < 0.1)
        return halfTurns(long(below));
    if (part > 0.9)
        return halfTurns(long(below) + 1);
    return "tra " + std::to_string(long(below)) + " e " + halfTurns(long(below) + 1);
}

std::string degreesText(double radians) {
    if (!std::isfinite(radians))
        radians = 0;
    // The remainder keeps the sign of a negative angle, hence the fix-up: -90 stays -90, then
    // becomes 270.
    long degrees = std::lround(radians * 180 / pi) % 360;
    if (degrees < 0)
        degrees += 360;
    return std::to_string(degrees) + " gradi";
}

std::string turnsText(double radians) {
    if (!std::isfinite(radians))
        radians = 0;
    const std::string count = decimal(radians / (2 * pi));
    // Testing the rounded text makes 0.999 turns read "1 giro".
    return count + (count == "1" || count == "-1" ? " giro" : " giri");
}

std::function<std::string(double)> percentOfRange(const Adjustable& control) {
    // Only the address is captured, so the control must outlive the returned function.
    const Adjustable* held = &control;
    return [held](double reading) {
        // A dial's infinite bounds make the share NaN, which percentText reads as 0.
        const double range = held->highest() - held->lowest();
        return percentText(range > 0 ? (reading - held->lowest()) / range : 0);
    };
}
