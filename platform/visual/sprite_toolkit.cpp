/*
 * Binds both components' fields for the class builder and routes button messages: press() marks
 * the button held and sends one message, release() sends the other, and send() picks the receiver.
 * A release without a press before it sends nothing.
 */
#include "platform/visual/sprite_toolkit.h"

#include "platform/core/game_object.h"
#include "platform/core/value.h"

namespace sl {

void TextMesh::describe(ClassBuilder<TextMesh>& c) {
    SL_BIND(c, text);
    SL_BIND(c, color);
    SL_BIND(c, characterSize);
    SL_BIND(c, fontSize);
    SL_BIND(c, anchor);
    SL_BIND(c, sortingOrder);
}

void SpriteButton::describe(ClassBuilder<SpriteButton>& c) {
    SL_BIND(c, target);
    SL_BIND(c, message);
    SL_BIND(c, pressMessage);
    SL_BIND(c, pressedScale);
    SL_BIND(c, itemNumber);
}

void SpriteButton::send(const std::string& name) {
    if (name.empty())
        return;
    GameObject* to = target.get();
    if (!to)
        to = &gameObject();
    to->sendMessage(name, Value(itemNumber));
}

void SpriteButton::press() {
    if (!isActiveAndEnabled())
        return;
    pressed_ = true;
    send(pressMessage);
}

void SpriteButton::release() {
    if (!pressed_)
        return;
    // Cleared before sending, so a handler that calls release() again does not send twice.
    pressed_ = false;
    send(message);
}

SL_REGISTER(TextMesh);
SL_REGISTER(SpriteButton);

}  // namespace sl
