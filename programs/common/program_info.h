// What the companion programs answer to --version and --help, before anything else.
#pragma once

#include <string>
#include <vector>

// The version of Diroraziv, as the project's CMake file states it.
const char* projectVersion();

// The line --version prints, such as "diroraziv-snap (Diroraziv) 1.0.0".
std::string versionLine(const std::string& program);

// When the arguments (after the program name) hold --version, or --help / -h, prints the
// version line or `usage` to standard output and returns true: the program then ends with
// status 0. Otherwise prints nothing and returns false.
bool answerInfoRequest(const std::vector<std::string>& args, const std::string& program,
                       const std::string& usage);
