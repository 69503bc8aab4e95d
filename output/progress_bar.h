// A one-line progress bar for long runs, redrawn in place; silent unless told it is shown.
#pragma once

#include <cstdio>
#include <string>

class ProgressBar {
public:
    // Counts `total` steps of `what` (e.g. "frames") on `stream`; draws nothing unless `shown`
    // (the snapshot renderer shows it when the stream is a terminal).
    ProgressBar(FILE* stream, bool shown, int total, std::string what);
    // Ends the line if the bar was drawn.
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // `done` steps of the total are complete.
    void show(int done);

    // The bar's text for `done` of `total`, without the carriage return.
    static std::string line(int done, int total, const std::string& what);

private:
    FILE* stream_;
    bool shown_;
    bool drawn_ = false;
    int total_;
    std::string what_;
};
