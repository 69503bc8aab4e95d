// The benchmark's figures as text, and the median every report takes.
#pragma once

#include <functional>
#include <string>
#include <vector>

// A number with this many decimals; text padded with spaces to a width, on the left or right.
std::string fixed(double value, int decimals);
std::string padLeft(const std::string& text, size_t width);
std::string padRight(const std::string& text, size_t width);

// The text as a JSON string, quoted.
std::string jsonString(const std::string& text);

// The median of the values (the mean of the middle two for an even count); 0 for none.
double median(std::vector<double> values);

// The median over the rounds of one figure of row `row`, read from each round's row by
// `figure` (a pointer to a member, or a function of the row).
template <class Row, class Figure>
double medianOverRounds(const std::vector<std::vector<Row>>& rounds, size_t row, Figure figure) {
    std::vector<double> values;
    for (const std::vector<Row>& rows : rounds)
        values.push_back(std::invoke(figure, rows[row]));
    return median(values);
}
