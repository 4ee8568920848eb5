// The engine system that owns an engine's tweens and advances them in the
// tween phase of the frame (after routines, before LateUpdate), by the
// frame's game time or, for tweens that ask, its unscaled time. Unloading a
// scene ends the tweens of its objects silently.
#pragma once

#include <memory>

#include "platform/core/engine.h"
#include "platform/tween/tween_store.h"

namespace sl {

class TweenSystem : public EngineSystem {
public:
    explicit TweenSystem(Engine& engine)
        : engine_(engine), store_(std::make_shared<TweenStore>(engine)) {}

    void onPhase(FramePhase phase) override;
    void onSceneUnloading(SceneInfo& scene) override;

    TweenStore& store() { return *store_; }
    // Handles keep a weak reference, so they stay safe after the engine ends.
    std::weak_ptr<TweenStore> weakStore() const { return store_; }

    // The system of the running engine; throws ScriptError without one.
    static TweenSystem& current();

private:
    Engine& engine_;
    std::shared_ptr<TweenStore> store_;
};

}  // namespace sl
