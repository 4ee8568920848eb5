// Connects the harness to the UI layer: a control is aimed at through the
// centre of its rectangle, and "click CONTROL" clicks it as a finger would,
// so whatever lies on top (a blocking overlay) takes the click instead, and
// what it lands on becomes the current selection.
#include "platform/core/engine.h"
#include "platform/harness/ui_hooks.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_events.h"

namespace sl {
namespace {

bool isUiElement(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().getComponent<Canvas>())
            return true;
    }
    return false;
}

const bool installed = [] {
    setUiScreenPointResolver([](GameObject& object) -> std::optional<Vec2> {
        if (!isUiElement(object))
            return std::nullopt;
        return ui::screenCenterOf(object);
    });
    setUiClickHandler([](Engine& engine, std::string_view control, std::string& error) {
        GameObject* object = engine.find(control);
        if (!object) {
            error = "no active control \"" + std::string(control) + "\"";
            return false;
        }
        if (!isUiElement(*object)) {
            error = "\"" + std::string(control) + "\" is not under a canvas";
            return false;
        }
        Vec2 at = ui::screenCenterOf(*object);
        GameObject* top = ui::controlAt(at);
        if (!top) {
            error = "nothing to click at the centre of \"" + std::string(control) + "\"";
            return false;
        }
        // A finger's press makes what it lands on the current selection
        // (colour buttons read it); a click does the same first.
        inputSystem(engine).setCurrentSelected(top);
        return ui::clickAt(at);
    });
    return true;
}();

}  // namespace
}  // namespace sl
