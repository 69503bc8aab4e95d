// The benchmark's figures as text, and the median every report takes.
#include "programs/bench/bench_figures.h"

#include <algorithm>
#include <cstdio>

// "%.*f" takes the number of decimals as an argument; fixed(3.14159, 2) gives "3.14".
std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Text that is already at least the width comes back unchanged, never cut, so a long key pushes
// later columns right.
std::string padLeft(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string padRight(const std::string& text, size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// Only quote and backslash get a backslash before them: a"b becomes "a\"b".
std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The values arrive as a copy, so sorting leaves the caller's order alone. For 3, 1, 2, 4 the
// sorted middle pair is 2 and 3, giving 2.5.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
