// The one reader of numbers on every program's command line.
#include "core/number_parsing.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Decimal notation filling the whole text: an optional sign, digits with at most one point
// (a digit on at least one side), and with `fraction` an optional exponent. The C library's
// readers would also take leading spaces, hexadecimal and names such as "inf".
bool isDecimal(const std::string& text, bool fraction) {
    size_t i = 0;
    const size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < n && isDigit(text[i]))
        ++i, ++digits;
    if (fraction && i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (fraction && i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        size_t exponentDigits = 0;
        while (i < n && isDigit(text[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return i == n;
}

} // namespace

bool parseFiniteNumber(const std::string& text, double& out) {
    if (!isDecimal(text, true))
        return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // A range error on a finite result is underflow: a tiny number is still a number.
    if (*end != '\0' || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool parseWholeNumber(const std::string& text, long long lowest, long long highest,
                      long long& out) {
    if (!isDecimal(text, false))
        return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < lowest || value > highest)
        return false;
    out = value;
    return true;
}

std::string plainNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
