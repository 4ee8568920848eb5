// Where a frame's time goes, for `squishlab --stats`: the engine marks the
// end of each part of a frame (update, tweens, physics, render) and this
// keeps every frame's figures, then reports frames, the mean and the 99th
// percentile of each part and of the whole frame, and the frames per second
// actually reached (the time between frame starts, so a window's wait for
// the display counts, as a player sees it).
//
// "update" is everything that is not one of the other three: posted work,
// input, Start, Update, delayed calls, routines, LateUpdate, destruction and
// scene loads. Off unless asked for: the engine then reads no clock.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace sl {

class FrameStats {
public:
    enum Part { Update, Tweens, Physics, Render, kPartCount };
    using Clock = std::chrono::steady_clock;

    void beginFrame();
    // The time since the last mark belongs to the part.
    void endPart(Part part);
    void endFrame();

    size_t frames() const { return frames_.size(); }
    // Milliseconds of a part over the frames: the mean, or a percentile
    // (0-100, nearest rank). Part kPartCount is the whole frame.
    double meanMs(int part) const;
    double percentileMs(int part, double percentile) const;
    double framesPerSecond() const;
    // The lines --stats prints.
    std::string report() const;

private:
    using Times = std::array<float, kPartCount + 1>;  // ms per part, then the whole
    std::vector<Times> frames_;
    Times current_{};
    Clock::time_point mark_{};
    Clock::time_point frameStart_{};
    Clock::time_point firstStart_{};
    Clock::time_point lastStart_{};
    bool started_ = false;
};

}  // namespace sl
