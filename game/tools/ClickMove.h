// Tap feedback for the whole game: every press puts a small burst of
// particles ("Click_Particale", drawn above the scene) where the finger
// landed and plays the click of "Click_1". The first copy survives scene
// loads with its two children; a later copy removes itself while the first
// is alive, so a tap is answered once however many scenes carried one.
#pragma once

#include "platform/script.h"

class ClickMove : public sl::Script {
public:
    static void describe(sl::ClassBuilder<ClickMove>& c);
    static inline sl::ClassWide<sl::Ref<ClickMove>> instance{};

    void Awake() override;
    void Update() override;

private:
    sl::GameObject* childNamed(const char* name) const;
};
