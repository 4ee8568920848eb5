/*
 * Update waits for a press on a 2D collider and passes the height of the tap to spray(), which
 * creates the copies in one loop. Each copy gets its own scale and fall tweens, which run on after
 * the call returns. The clickable flag gates Update and is cleared and set again inside spray().
 */
#include "game/tools/SpraySprinkles.h"

#include "game/audio/SoundManager1.h"
#include "game/shell/GameManager.h"
#include "game/tools/piece_release.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics2d/physics2d.h"
#include "platform/tween/tween.h"
#include "platform/visual/sprite_renderer.h"

namespace {

constexpr float kSpreadX = 1.3f;
constexpr float kHighTap = 2.85f;

}  // namespace

void SpraySprinkles::describe(sl::ClassBuilder<SpraySprinkles>& c) {
    SL_BIND(c, sprinkle);
    SL_BIND(c, sprinklesParent);
    SL_BIND(c, TagName);
    SL_BIND(c, clickable);
    SL_BIND(c, maxPInsAtOnce);
    SL_BIND(c, minMass);
    SL_BIND(c, maxMass);
}

void SpraySprinkles::Update() {
    if (!GameManager::Instance().TopingActive || !clickable)
        return;
    sl::Camera* camera = sl::Camera::main();
    if (!camera)
        throw sl::MissingReference("SpraySprinkles needs a main camera");
    const sl::Vec3 touch = sl::Input::mousePosition();
    // The depth of the world origin is what screenToWorldPoint needs: with the camera 10 units in
    // front of the origin, the tap is placed 10 units deep.
    const float depth = camera->worldToScreenPoint({0, 0, 0}).z;
    const sl::Vec3 world = camera->screenToWorldPoint({touch.x, touch.y, depth});
    if (!sl::Input::getMouseButtonDown(0))
        return;
    if (sl::Physics2D::overlapPoint({world.x, world.y}))
        spray(world.y);
}

// Both sprinkle and sprinklesParent must be set before a tap gets here.
void SpraySprinkles::spray(float tapY) {
    clickable = false;
    for (int i = 0; i < maxPInsAtOnce; ++i) {
        sl::GameObject* copy = tools::shownCopy(*sprinkle);
        sl::Transform& t = copy->transform();
        t.setPosition({sl::Random::range(-kSpreadX, kSpreadX), tapY, 0});
        t.setRotation(sl::Quat::identity());
        copy->setTag(TagName);
        t.setParent(&sprinklesParent->transform());
        sl::tween::scale(t, sl::Random::range(0.3f, 0.5f), 0.3f);
        // A tap at 4 lands copies between 0.85 and 2.85, and a tap at 2 between 0.7 and 2.
        const float landY = tapY > kHighTap ? sl::Random::range(0.85f, kHighTap)
                                            : sl::Random::range(0.7f, tapY);
        sl::tween::moveY(t, landY, 1);
        // Inside the loop, so five copies ask for the sound five times.
        if (SoundManager1* sounds = SoundManager1::instance.live())
            sounds->PlaySingle(sounds->clipFromName("sounds/chime"));
        if (sl::GameObject* hands = sl::find("Hands")) {
            if (auto* sprite = hands->getComponent<sl::SpriteRenderer>())
                sprite->setEnabled(false);
        }
        // With five copies this is true at index 4, so the spray is armed again before the call
        // returns.
        if (i == maxPInsAtOnce - 1)
            clickable = true;
    }
}

SL_REGISTER(SpraySprinkles);
