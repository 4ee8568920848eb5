// When enabled, shows SceneObj.
#pragma once

#include "platform/script.h"

// Keeps a reference to the object that OnEnable activates; disabling the script leaves it shown.
class enalbeScene : public sl::Script {
public:
    static void describe(sl::ClassBuilder<enalbeScene>& c);
    sl::Ref<sl::GameObject> SceneObj;
    void OnEnable() override;
};
