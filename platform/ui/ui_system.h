// Per-engine user-interface state: the screen size a window (or a test)
// reported, and the control held down by the pointer between a press and
// its release.
#pragma once

#include <optional>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace sl {

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine&) {}

    std::optional<Vec2> screenOverride;
    Ref<GameObject> pressed;  // the handler the pointer went down on
};

UiSystem* uiSystem();

}  // namespace sl
