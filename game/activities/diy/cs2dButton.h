// A pressable 2D button: a press on the object's collider, when released
// (wherever the finger is then), sends the message ActionUp to
// targetObject. Disabled, it takes no press, and a press under way when it
// is disabled sends nothing. The ingredient tray adds one to itself at run
// time, so the tray needs a collider.
#pragma once

#include <string>

#include "platform/script.h"

class cs2dButton : public sl::Script {
public:
    static void describe(sl::ClassBuilder<cs2dButton>& c);

    sl::Ref<sl::GameObject> targetObject;
    std::string ActionUp;

    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnDisable() override;

private:
    bool pressed_ = false;
};
