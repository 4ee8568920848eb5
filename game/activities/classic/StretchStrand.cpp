/*
 * Redraws a strand between two objects each frame and tracks one pull at a time. Pulling starts
 * when the handle is away from rest with the button down, and ends when the button is up.
 */
#include "game/activities/classic/StretchStrand.h"

#include "platform/input/input.h"
#include "platform/tween/tween.h"
#include "platform/visual/line_renderer.h"
#include "platform/visual/sprite_renderer.h"

using namespace sl;

void StretchStrand::describe(ClassBuilder<StretchStrand>& c) {
    SL_BIND(c, slime);
    SL_BIND(c, line);
    SL_BIND(c, controller);
    SL_BIND(c, springTime);
}

void StretchStrand::Start() {
    // Kept in local space, the same space the distance check and the spring-back tween use.
    rest_ = transform().localPosition();
}

void StretchStrand::Update() {
    if (line && slime) {
        line->setPositionCount(2);
        line->setPosition(0, slime->transform().position());
        line->setPosition(1, transform().position());
    }
    // The 0.05 margin keeps tiny shifts from counting as a pull.
    const bool away = length(transform().localPosition() - rest_) > 0.05f;
    if (away && !pulled_ && Input::getMouseButton(0)) {
        pulled_ = true;
        // Sent once per pull, since pulled_ stays set until release.
        if (controller)
            controller->sendMessage("active_jelly");
    }
    if (pulled_ && !Input::getMouseButton(0)) {
        pulled_ = false;
        tween::moveLocal(transform(), rest_, springTime).ease(Ease::OutBack);
        if (SpriteJelly* jelly = slime ? slime->getComponent<SpriteJelly>() : nullptr)
            jelly->poke();
    }
}

SL_REGISTER(StretchStrand);
