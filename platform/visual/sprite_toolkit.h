// The 2D sprite toolkit's pieces that are not plain sprites: a text mesh
// (text drawn in the world, not on a canvas) and a sprite button that sends
// a named message when the pointer is released on it.
//
// The sprite button reacts to the pointer events of its object's own
// collider (OnMouseDown / OnMouseUp, delivered by the input layer), so it
// needs a collider to be pressed by the pointer; press() and release() do
// the same from code. Both messages carry `itemNumber` as their argument, so
// one handler can serve a row of buttons (a handler without a parameter
// ignores it). While held the renderer draws the object's sprite at
// `pressedScale` around its pivot; the Transform is untouched.
#pragma once

#include <string>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace sl {

class TextMesh : public Component {
public:
    static void describe(ClassBuilder<TextMesh>& c);

    std::string text;
    Color color = Color::white();
    float characterSize = 0.1f;  // world units per font unit
    int fontSize = 32;
    std::string anchor = "middleCenter";
    int sortingOrder = 0;

    void setText(std::string t) { text = std::move(t); }
};

class SpriteButton : public Component {
public:
    static void describe(ClassBuilder<SpriteButton>& c);

    Ref<GameObject> target;     // receives the message; none: this object
    std::string message;        // sent on release
    std::string pressMessage;   // sent on press, when set
    float pressedScale = 0.9f;  // drawn scale while held
    int itemNumber = 0;         // the messages' argument; scripts write it

    bool isPressed() const { return pressed_; }
    // Scale the renderer applies while the button is held.
    float drawnScale() const { return pressed_ ? pressedScale : 1.0f; }

    void press();
    void release();

    void OnMouseDown() override { press(); }
    void OnMouseUp() override { release(); }
    void OnDisable() override { pressed_ = false; }

private:
    void send(const std::string& name);
    bool pressed_ = false;
};

}  // namespace sl
