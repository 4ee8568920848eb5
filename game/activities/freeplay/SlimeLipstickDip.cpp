/*
 * Turns the object's upward movement into blend shape weight on one chosen mesh, then moves to the
 * next mesh through a saved index and a scene reload. Start restores the index and shows the mesh;
 * Update compares the height with that of the frame before, adds weight on a rise and clamps the
 * position last.
 */
#include "game/activities/freeplay/SlimeLipstickDip.h"

#include <algorithm>
#include <cmath>

#include "game/ads/AdsHandler.h"
#include "game/shell/shell_helpers.h"

using namespace sl;

void SlimeLipstickDip::describe(ClassBuilder<SlimeLipstickDip>& c) {
    SL_BIND(c, xMin);
    SL_BIND(c, xMax);
    SL_BIND(c, yMin);
    SL_BIND(c, yMax);
    SL_BIND(c, zMin);
    SL_BIND(c, zMax);
    SL_BIND(c, pos);
    SL_BIND(c, isBlend);
    SL_BIND(c, blend);
    SL_BIND(c, counter);
    SL_BIND(c, factor);
    SL_BIND(c, previousPosy);
    SL_BIND(c, previousBlendValue);
    SL_BIND(c, bubbleFx);
    SL_BIND(c, slimeS);
    SL_BIND(c, home);
}

// Null for an index outside the list as well as for an empty entry, so callers test the result.
SkinnedMeshRenderer* SlimeLipstickDip::coat() const {
    return blend.has(counter) ? blend[counter].get() : nullptr;
}

void SlimeLipstickDip::Start() {
    counter = Prefs::getInt("SlimeLipstickDip");
    if (!blend.has(counter))
        counter = 0;
    if (SkinnedMeshRenderer* c = coat())
        c->gameObject().setActive(true);
    else
        log::warning("SlimeLipstickDip: no coat to show");
    isBlend = true;
    previousPosy = 0.1f;
    previousBlendValue = 0;
}

void SlimeLipstickDip::Update() {
    Transform& t = transform();
    SkinnedMeshRenderer* c = coat();
    if (isBlend && c) {
        const float y = t.position().y;
        // The weight may overshoot for one frame: 98 with height 0.5 and factor 10 becomes 103,
        // and the next frame sets it to 100 in the other branch.
        if (c->getBlendShapeWeight(0) < 100) {
            if (y > previousPosy) {
                const float weight = std::abs(previousBlendValue + y * factor);
                c->setBlendShapeWeight(0, weight);
                previousBlendValue = weight;
                if (AudioSource* s = slimeS.get(); s && !s->isPlaying())
                    s->play();
            }
            // The height the clamp below leaves, so that the frame after a
            // push past the box's floor does not count as a rise.
            previousPosy = std::clamp(y, yMin, yMax);
        } else {
            // Cleared in the same frame that starts nextLipstick, so later frames cannot start it
            // again.
            isBlend = false;
            c->setBlendShapeWeight(0, 100);
            if (ParticleSystem* fx = bubbleFx.get()) {
                fx->play();
                if (auto* burst = fx->gameObject().getComponent<AudioSource>())
                    burst->play();
            }
            if (AudioSource* s = slimeS.get())
                s->stop();
            startRoutine(nextLipstick());
        }
    }
    const Vec3 p = t.position();
    // Runs even without a coat or after blending has ended. Each minimum must not exceed its
    // maximum, as std::clamp requires.
    pos = {std::clamp(p.x, xMin, xMax), std::clamp(p.y, yMin, yMax), std::clamp(p.z, zMin, zMax)};
    t.setPosition(pos);
}

Routine SlimeLipstickDip::nextLipstick() {
    co_await waitSeconds(3);
    // With five coats 3 becomes 4 and 4 wraps to 0; the signed cast makes an empty list compare
    // against -1 and yield 0.
    counter = counter < static_cast<int>(blend.size()) - 1 ? counter + 1 : 0;
    Prefs::setInt("SlimeLipstickDip", counter);
    Scenes::load(Scenes::activeBuildIndex());
}

void SlimeLipstickDip::home() {
    homeToSelection();
    AdsHandler::Instance().ShowBanner();
}

SL_REGISTER(SlimeLipstickDip);
