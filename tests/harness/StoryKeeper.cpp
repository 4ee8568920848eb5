#include "tests/harness/StoryKeeper.h"

#include "platform/input/input.h"
#include "platform/physics/collider.h"

namespace sl::test {

void StoryKeeper::describe(ClassBuilder<StoryKeeper>& c) {
    SL_BIND(c, persist);
    SL_BIND(c, switchColliderOff);
}

void StoryKeeper::Awake() {
    ++awakeCount;
}

// On its first frame, as the game's managers settle in: a script that loads
// another scene at frame 0 without running that frame would lose it.
void StoryKeeper::Start() {
    if (persist)
        dontDestroyOnLoad(&gameObject());
}

void StoryKeeper::Update() {
    if (Input::getKeyDown(KeyCode::Space))
        log::info("StoryKeeper: space pressed");
    Vec3 tilt = Input::acceleration();
    if (tilt.x != lastTilt_.x || tilt.y != lastTilt_.y || tilt.z != lastTilt_.z) {
        lastTilt_ = tilt;
        log::info("StoryKeeper: tilted to " + std::to_string(static_cast<int>(tilt.x * 10)) + " " +
                  std::to_string(static_cast<int>(tilt.y * 10)) + " " +
                  std::to_string(static_cast<int>(tilt.z * 10)) + " tenths of g");
    }
}

void StoryKeeper::switchColliderOff() {
    if (Collider* c = gameObject().getComponent<Collider>())
        c->setEnabled(false);
}

SL_REGISTER(StoryKeeper);

}  // namespace sl::test
