/*
 * Turns a frame count into posts to the engine's main thread, with longer delays counted down by
 * advance().
 */
#include "platform/ads/fake_delivery.h"

#include "platform/core/engine.h"

namespace sl::ads {

void FrameDelivery::after(int frames, std::function<void()> work) {
    // The post itself takes one frame, so only the rest is counted: for 3 frames, 2 are stored,
    // the second advance() posts the work and it runs a frame later.
    if (frames <= 1)
        now(std::move(work));
    else
        waiting_.push_back({frames - 1, std::move(work)});
}

void FrameDelivery::now(std::function<void()> work) {
    engine_.postToMainThread(std::move(work));
}

void FrameDelivery::advance() {
    std::vector<std::function<void()>> due;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(it->work));
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    // Work due together is posted in the order it was queued.
    for (auto& w : due)
        now(std::move(w));
}

}  // namespace sl::ads
