// Reading back the files the programs under test write.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

// The whole file, byte for byte; empty when it cannot be read.
inline std::string fileContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Whether anything, file or folder, stands at the path.
inline bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}
