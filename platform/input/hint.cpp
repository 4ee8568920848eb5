#include "platform/input/hint.h"

#include "platform/core/game_object.h"

namespace sl {

static const bool registered = registerClass<Hint>("Hint");

void Hint::describe(ClassBuilder<Hint>& c) {
    c.field("target", &Hint::target);
    c.field("dropOn", &Hint::dropOn);
}

GameObject& Hint::hinted() const {
    GameObject* t = target.get();
    return t ? *t : gameObject();
}

}  // namespace sl
