// The engine system through which an open window draws every frame: in
// the render phase it hands the frame to the attached front end, which
// draws, writes due screenshots, presents and collects window events.
// Without a front end (tests, headless runs) it does nothing.
#pragma once

#include "platform/core/engine.h"

namespace sl::render {

class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void renderFrame() = 0;
};

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Engine&) {}
    void onPhase(FramePhase phase) override {
        if (phase == FramePhase::Render && sink_)
            sink_->renderFrame();
    }
    void attach(FrameSink* sink) { sink_ = sink; }
    FrameSink* attached() const { return sink_; }

private:
    FrameSink* sink_ = nullptr;
};

}  // namespace sl::render
