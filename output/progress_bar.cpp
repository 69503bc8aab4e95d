// Drawing the progress bar.
#include "output/progress_bar.h"

#include <algorithm>

namespace {
const int barWidth = 30;
}

ProgressBar::ProgressBar(FILE* stream, bool shown, int total, std::string what)
    : stream_(stream), shown_(shown && total > 0), total_(total), what_(std::move(what)) {}

ProgressBar::~ProgressBar() {
    if (drawn_) {
        std::fputc('\n', stream_);
        std::fflush(stream_);
    }
}

std::string ProgressBar::line(int done, int total, const std::string& what) {
    // Clamps done into 0..total before scaling. For example 7 of 20 fills 7 * 30 / 20 = 10 of the
    // 30 places.
    done = std::clamp(done, 0, std::max(total, 0));
    const int filled = total > 0 ? done * barWidth / total : 0;
    return "[" + std::string(size_t(filled), '#') + std::string(size_t(barWidth - filled), '.') +
           "] " + std::to_string(done) + "/" + std::to_string(total) + " " + what;
}

void ProgressBar::show(int done) {
    if (!shown_)
        return;
    // The carriage return brings each call back to the line's start, so the bar redraws in place;
    // drawn_ tells the destructor to end the line.
    std::fprintf(stream_, "\r%s", line(done, total_, what_).c_str());
    std::fflush(stream_);
    drawn_ = true;
}
