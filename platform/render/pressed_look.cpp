/*
 * Finds the button under a press through the UI system, then tells the drawing code which elements
 * belong to it and where their shrunken rects lie.
 */
#include "platform/render/pressed_look.h"

#include "platform/ui/controls.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_system.h"

namespace sl::render {

PressedLook PressedLook::of(Engine& engine) {
    PressedLook look;
    const UiSystem* ui = engine.system<UiSystem>();
    const GameObject* held = ui ? ui->pressed.get() : nullptr;
    if (!held || held->isDestroyed() || !held->activeInHierarchy())
        return look;
    const Button* button = held->getComponent<Button>();
    if (!button || !button->isHeld())
        return look;
    look.button = held;
    look.centre = ui::screenRectOf(*held).center();
    return look;
}

bool PressedLook::covers(const GameObject& element) const {
    return button && (&element == button || element.transform().isChildOf(button->transform()));
}

Rect PressedLook::rect(Rect r) const {
    // With the centre at x = 100, an edge at 200 moves to 195 and one at 0 to 5. Labels shrink
    // about the button's centre, not their own, so they keep their place on it.
    return {centre + (r.min - centre) * kScale, centre + (r.max - centre) * kScale};
}

}  // namespace sl::render
