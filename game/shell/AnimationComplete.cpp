/*
 * Lets an animation event call Complete, which forwards a message whose name and receiver come
 * from scene data.
 */
#include "game/shell/AnimationComplete.h"

using namespace sl;

void AnimationComplete::describe(ClassBuilder<AnimationComplete>& c) {
    SL_BIND(c, Receiver);
    SL_BIND(c, MethodName);
    SL_BIND(c, Complete);
}

void AnimationComplete::Complete() {
    Receiver->sendMessage(MethodName);
}

SL_REGISTER(AnimationComplete);
