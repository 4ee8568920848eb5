// Delivery of scripted results for the test fakes: a result due N frames
// after the call runs on the main thread at the start of the N-th frame
// after it (N <= 1: the next frame), as a real SDK's result would.
#pragma once

#include <functional>
#include <vector>

namespace sl {
class Engine;
}

namespace sl::ads {

class FrameDelivery {
public:
    explicit FrameDelivery(Engine& engine) : engine_(engine) {}

    void after(int frames, std::function<void()> work);
    void now(std::function<void()> work);  // the start of the next frame
    void advance();                        // once per frame
    bool empty() const { return waiting_.empty(); }

private:
    struct Waiting {
        int framesLeft;
        std::function<void()> work;
    };
    Engine& engine_;
    std::vector<Waiting> waiting_;
};

}  // namespace sl::ads
