#include "platform/visual/sprite_toolkit.h"

#include "platform/core/game_object.h"
#include "platform/core/value.h"

namespace sl {

void TextMesh::describe(ClassBuilder<TextMesh>& c) {
    c.field("text", &TextMesh::text);
    c.field("color", &TextMesh::color);
    c.field("characterSize", &TextMesh::characterSize);
    c.field("fontSize", &TextMesh::fontSize);
    c.field("anchor", &TextMesh::anchor);
    c.field("sortingOrder", &TextMesh::sortingOrder);
}

void SpriteButton::describe(ClassBuilder<SpriteButton>& c) {
    c.field("target", &SpriteButton::target);
    c.field("message", &SpriteButton::message);
    c.field("pressMessage", &SpriteButton::pressMessage);
    c.field("pressedScale", &SpriteButton::pressedScale);
    c.field("itemNumber", &SpriteButton::itemNumber);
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
    pressed_ = false;
    send(message);
}

static const bool registeredText = registerClass<TextMesh>("TextMesh");
static const bool registeredButton = registerClass<SpriteButton>("SpriteButton");

}  // namespace sl
