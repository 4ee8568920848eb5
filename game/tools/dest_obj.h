// A kill zone: a trigger that destroys every object whose collider
// enters it (pieces that fell past the bowl, say).
#pragma once

#include "platform/physics/collider.h"
#include "platform/script.h"

class dest_obj : public sl::Script {
public:
    static void describe(sl::ClassBuilder<dest_obj>& c);
    void OnTriggerEnter(sl::Collider* other) override;
};
