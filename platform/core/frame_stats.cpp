/*
 * Splits each frame's wall time into parts by moving a single mark: every endPart charges the time
 * since the last mark to one part. A frame must run beginFrame, its endPart calls, then endFrame,
 * which stores the row that the mean, percentile and report read.
 */
#include "platform/core/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sl {
namespace {

double msBetween(FrameStats::Clock::time_point a, FrameStats::Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Indexed by Part, with the whole frame last, so the order must match the enum.
const char* const kPartNames[] = {"update", "tweens", "physics", "render", "frame"};

}  // namespace

void FrameStats::beginFrame() {
    frameStart_ = mark_ = Clock::now();
    if (!started_)
        firstStart_ = frameStart_;
    started_ = true;
    lastStart_ = frameStart_;
    current_ = {};
}

void FrameStats::endPart(Part part) {
    Clock::time_point now = Clock::now();
    // Adds rather than assigns, because a part such as Update can be closed several times in one
    // frame.
    current_[part] += static_cast<float>(msBetween(mark_, now));
    mark_ = now;
}

void FrameStats::endFrame() {
    // Charges the remainder to Update and moves the mark, so the total below ends at the same
    // clock reading as the parts.
    endPart(Update);
    current_[kPartCount] = static_cast<float>(msBetween(frameStart_, mark_));
    frames_.push_back(current_);
}

double FrameStats::meanMs(int part) const {
    if (frames_.empty())
        return 0;
    double sum = 0;
    for (const Times& t : frames_)
        sum += t[part];
    return sum / static_cast<double>(frames_.size());
}

double FrameStats::percentileMs(int part, double percentile) const {
    if (frames_.empty())
        return 0;
    std::vector<float> values;
    values.reserve(frames_.size());
    for (const Times& t : frames_)
        values.push_back(t[part]);
    size_t rank = static_cast<size_t>(
        std::ceil(percentile / 100.0 * static_cast<double>(values.size())));
    // With 50 frames, the 99th percentile gives rank 50, index 49; the clamp keeps percentile 0 at
    // index 0.
    size_t at = std::clamp<size_t>(rank, 1, values.size()) - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at];
}

double FrameStats::framesPerSecond() const {
    double seconds = msBetween(firstStart_, lastStart_) / 1000.0;
    // Counts intervals between starts: 61 frames starting over one second give 60.
    return frames_.size() > 1 && seconds > 0 ? static_cast<double>(frames_.size() - 1) / seconds
                                             : 0;
}

std::string FrameStats::report() const {
    std::string out;
    char line[160];
    std::snprintf(line, sizeof line, "stats: %zu frames, %.1f fps\n", frames_.size(),
                  framesPerSecond());
    out += line;
    for (int part = 0; part <= kPartCount; ++part) {
        std::snprintf(line, sizeof line, "stats: %-8s mean %8.3f ms  p99 %8.3f ms\n",
                      kPartNames[part], meanMs(part), percentileMs(part, 99));
        out += line;
    }
    return out;
}

}  // namespace sl
