/*
 * Connects the tween store to the engine: the tween phase drives its update, a scene unloading
 * ends that scene's tweens, and registration under the type lets current() look the system up.
 */
#include "platform/tween/tween_system.h"

namespace sl {

void TweenSystem::onPhase(FramePhase phase) {
    if (phase != FramePhase::Tweens)
        return;
    const FrameTime& time = engine_.time();
    store_->update(time.deltaTime, time.unscaledDeltaTime);
}

void TweenSystem::onSceneUnloading(SceneInfo& scene) {
    store_->killInScene(scene);
}

TweenSystem& TweenSystem::current() {
    TweenSystem* system = Engine::current().system<TweenSystem>();
    if (!system)
        throw ScriptError("the tween system is not registered");
    return *system;
}

static const bool registered =
    registerSystem(typeid(TweenSystem), [](Engine& e) { return std::make_unique<TweenSystem>(e); });

}  // namespace sl
