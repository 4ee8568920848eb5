// Where the play-through harness asks the UI layer for help. The UI layer
// installs these when it exists; until then, clicking a control fails with
// a clear message and objects are aimed at through the main camera.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace sl {

class Engine;
class GameObject;

// The screen point to aim at for an object (the centre of its UI rect), or
// nullopt when the object is not UI.
using UiScreenPointResolver = std::function<std::optional<Vec2>(GameObject& object)>;
// Clicks the control named `control`; false with the reason in error.
using UiClickHandler =
    std::function<bool(Engine& engine, std::string_view control, std::string& error)>;

void setUiScreenPointResolver(UiScreenPointResolver resolver);
const UiScreenPointResolver& uiScreenPointResolver();
void setUiClickHandler(UiClickHandler handler);
const UiClickHandler& uiClickHandler();

}  // namespace sl
