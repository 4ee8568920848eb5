// Called by an animation event: relays the message MethodName to Receiver.
#pragma once

#include "platform/script.h"

class AnimationComplete : public sl::Script {
public:
    static void describe(sl::ClassBuilder<AnimationComplete>& c);

    sl::Ref<sl::GameObject> Receiver;
    std::string MethodName;

    void Complete();
};
