/*
 * Gives the slime scenes three free functions for camera angles, button state and colour picking.
 * They keep no state: each finds its target when called, so a changed main camera or selection is
 * picked up at once. If the target is missing, they log a warning that starts with the caller's
 * name and change nothing.
 */
#include "game/activities/freeplay/slime_play_controls.h"

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "platform/visual/animator.h"

using namespace sl;

void playCameraAngle(const char* state, const char* who) {
    Camera* camera = Camera::main();
    // One null test below covers both a missing camera and a camera without an animator, so both
    // give the same warning.
    Animator* animator = camera ? camera->gameObject().getComponent<Animator>() : nullptr;
    if (!animator) {
        log::warning(std::string(who) + ": the main camera has no animator to play \"" + state + "\"");
        return;
    }
    animator->play(state);
}

void makeInteractable(const char* buttonObject, const char* who) {
    GameObject* object = find(buttonObject);
    Button* button = object ? object->getComponent<Button>() : nullptr;
    if (!button) {
        log::warning(std::string(who) + ": no button \"" + buttonObject + "\"");
        return;
    }
    button->interactable = true;
}

std::optional<Color> pressedButtonColour(const char* who) {
    // Relies on the pressed button still being the UI's selection, so call this from the press
    // itself, before the selection can move.
    GameObject* selected = Input::currentSelected();
    if (!selected) {
        log::warning(std::string(who) + ": no colour button is selected");
        return std::nullopt;
    }
    Image* image = selected->getComponent<Image>();
    if (!image) {
        log::warning(std::string(who) + ": \"" + selected->name() + "\" has no image to take a colour from");
        return std::nullopt;
    }
    // The colour is returned by value, so later changes to the button's image do not reach the
    // caller.
    return image->color;
}
