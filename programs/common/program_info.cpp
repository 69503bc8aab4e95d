// The version and help answers shared by the companion programs.
#include "programs/common/program_info.h"

#include <cstdio>

#include "diroraziv_version.h"

const char* projectVersion() {
    return DIRORAZIV_VERSION;
}

std::string versionLine(const std::string& program) {
    return program + " (Diroraziv) " + DIRORAZIV_VERSION;
}

bool answerInfoRequest(const std::vector<std::string>& args, const std::string& program,
                       const std::string& usage) {
    // Arguments are checked in order and the first match wins, so "-h --version" prints the usage;
    // any other argument is passed over, even one that comes before the match.
    for (const std::string& arg : args) {
        if (arg == "--version") {
            std::printf("%s\n", versionLine(program).c_str());
            return true;
        }
        if (arg == "--help" || arg == "-h") {
            // fputs adds no newline, so `usage` must end with its own.
            std::fputs(usage.c_str(), stdout);
            return true;
        }
    }
    return false;
}
