// Timing a program's start: from its launch to its first frame on screen.
#include "programs/bench/bench_startup.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "programs/bench/bench_figures.h"

namespace {
// The monotonic clock does not jump with the wall clock; the value the child writes back is
// subtracted from a reading of it, so it must be nanoseconds on this same clock.
long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

std::string folderOf(const std::string& path) {
    // "bin/diroraziv-bench" gives "bin", and a bare name gives "."
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool executable(const std::string& path) {
    return access(path.c_str(), X_OK) == 0;
}

// One start of `program` (with `argument`, unless empty) with the probe preloaded (after
// whatever is preloaded already, so a sanitizer's runtime stays first): ms from launch to
// its first frame, or -1.
double timeOneStart(const std::string& program, const std::string& argument,
                    const std::string& probe, std::string& error) {
    // The child writes its first-frame time into pipeEnds[1]; the parent reads it from
    // pipeEnds[0].
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        error = "no pipe";
        return -1;
    }
    const char* preloaded = std::getenv("LD_PRELOAD");
    // The probe goes after any existing preload: "a.so" becomes "a.so:probe".
    const std::string preload =
        preloaded && *preloaded ? std::string(preloaded) + ":" + probe : probe;
    // The write end is passed to the child by number in its environment; pipe() without
    // close-on-exec keeps it open across execl.
    const std::string fd = std::to_string(pipeEnds[1]);
    // Taken before fork, so the time of fork and exec is counted.
    const long long start = monotonicNs();
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        setenv("LD_PRELOAD", preload.c_str(), 1);
        setenv("DIRORAZIV_FIRST_FRAME_FD", fd.c_str(), 1);
        if (argument.empty())
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        else
            execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails; the child leaves without writing a line, so the parent
        // reads end of file and reports no frame.
        _exit(127);
    }
    // The parent closes its write end so that read returns 0 once every child copy is closed,
    // instead of waiting for the deadline.
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        error = "could not start " + program;
        return -1;
    }
    std::string text;
    pollfd wait = {pipeEnds[0], POLLIN, 0};
    // A 30 s deadline from launch.
    const long long deadline = start + 30000000000LL;
    while (monotonicNs() < deadline) {
        // Waits at most 100 ms at a time so the deadline is checked often; an interrupted poll is
        // retried.
        const int ready = poll(&wait, 1, 100);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        char buffer[64];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, size_t(got));
        // A newline ends the message; the text before it is the time.
        if (text.find('\n') != std::string::npos)
            break;
    }
    close(pipeEnds[0]);
    // Only a child that never reported is killed; one that did is waited for until it ends by
    // itself, and waitpid reaps either.
    if (text.find('\n') == std::string::npos)
        kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (text.find('\n') == std::string::npos) {
        error = program + " showed no frame within 30 s";
        return -1;
    }
    // atoll reads the leading digits as nanoseconds; less start and divided by 1e6 gives ms, so
    // 1500000000 ns after start gives 1500.
    return double(std::atoll(text.c_str()) - start) / 1e6;
}
} // namespace

// Each program counts only if it is beside the benchmark: the two programs executable, the probe
// readable.
StartupPrograms findStartupPrograms(const std::string& benchPath) {
    const std::string folder = folderOf(benchPath);
    StartupPrograms found;
    // Every program is built into one folder, and installed into one.
    if (executable(folder + "/diroraziv"))
        found.viewer = folder + "/diroraziv";
    if (executable(folder + "/diroraziv-empty-window"))
        found.emptyWindow = folder + "/diroraziv-empty-window";
    if (access((folder + "/diroraziv-first-frame-probe.so").c_str(), R_OK) == 0)
        found.probe = folder + "/diroraziv-first-frame-probe.so";
    return found;
}

std::string measureStartup(const StartupPrograms& programs, int runs, StartupTimes& times) {
    if (programs.viewer.empty() || programs.emptyWindow.empty() || programs.probe.empty())
        return "startup timing needs diroraziv, diroraziv-empty-window and "
               "diroraziv-first-frame-probe.so beside the benchmark (as built)";
    std::string error;
    // The first start of each reads its libraries from disk; it is not counted.
    for (int run = 0; run <= runs; ++run) {
        const double empty = timeOneStart(programs.emptyWindow, "", programs.probe, error);
        const double least = timeOneStart(programs.emptyWindow, "--draw", programs.probe, error);
        const double viewer = timeOneStart(programs.viewer, "", programs.probe, error);
        // Any failed start ends the whole measurement with that start's message; nothing measured
        // is returned as an error.
        if (empty < 0 || least < 0 || viewer < 0)
            return error;
        if (run == 0)
            continue;
        times.emptyWindowMs.push_back(empty);
        times.leastDrawingMs.push_back(least);
        times.viewerMs.push_back(viewer);
    }
    return "";
}

std::string formatStartupTable(const StartupTimes& times) {
    // Each difference is taken between medians, not the median of per-round differences.
    const double empty = median(times.emptyWindowMs);
    const double least = median(times.leastDrawingMs);
    const double viewer = median(times.viewerMs);
    auto row = [](const std::string& name, double ms) {
        return padRight(name, 36) + padLeft(fixed(ms, 1), 8) + "\n";
    };
    // The count printed is the viewer's; the three lists are always filled together, so it is the
    // same for each.
    return "launch to first frame shown, median of " + std::to_string(times.viewerMs.size()) +
           " starts each\n" + padRight("program", 36) + padLeft("ms", 8) + "\n" +
           row("empty freeglut window", empty) + row("window drawing one of each kind", least) +
           row("diroraziv", viewer) + row("diroraziv - empty window", viewer - empty) +
           row("diroraziv - one of each kind", viewer - least);
}

std::string formatStartupJson(const StartupTimes& times) {
    const double empty = median(times.emptyWindowMs);
    const double least = median(times.leastDrawingMs);
    const double viewer = median(times.viewerMs);
    return "{\"starts\": " + std::to_string(times.viewerMs.size()) +
           ", \"emptyWindowMs\": " + fixed(empty, 2) + ", \"leastDrawingMs\": " + fixed(least, 2) +
           ", \"dirorazivMs\": " + fixed(viewer, 2) +
           ", \"differenceMs\": " + fixed(viewer - empty, 2) +
           ", \"differenceFromLeastDrawingMs\": " + fixed(viewer - least, 2) + "}\n";
}
