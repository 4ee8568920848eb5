/*
 * Resolves what a hint points at, using its own object when the target reference yields none.
 */
#include "platform/input/hint.h"

#include "platform/core/game_object.h"

namespace sl {

void Hint::describe(ClassBuilder<Hint>& c) {
    SL_BIND(c, target);
    SL_BIND(c, dropOn);
}

GameObject& Hint::hinted() const {
    GameObject* t = target.get();
    return t ? *t : gameObject();
}

SL_REGISTER(Hint);

}  // namespace sl
