// Numbers read from text: the programs' command lines and the web page's address.
#pragma once

#include <string>

// Every number on a command line is read by these two.
// A finite decimal number filling the whole text: an optional sign, digits with an optional
// point and an optional exponent; no spaces, hexadecimal or names such as "inf". A number too
// small for a double rounds towards zero and still counts; one too large does not.
bool parseFiniteNumber(const std::string& text, double& out);
// A whole decimal number from `lowest` to `highest`, filling the whole text: an optional sign
// and digits only.
bool parseWholeNumber(const std::string& text, long long lowest, long long highest, long long& out);

// A number as a person writes it in a message: 0, 1, 0.25, 16, 3.40282e+38; never
// "1.000000".
std::string plainNumber(double value);
