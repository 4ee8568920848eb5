/*
 * Dents the slime where a held pointer meets a numbered press point and plays a squish for
 * whatever the ray hits. Update turns the collider's name into a shape index and starts one
 * routine per point. Several points can be dented at once, since each routine keeps its own shape
 * and collider.
 */
#include "game/activities/freeplay/scale_down_Tarvo.h"

#include "game/audio/ActivitySoundManagers.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"

using namespace sl;

void scale_down_Tarvo::describe(ClassBuilder<scale_down_Tarvo>& c) {
    SL_BIND(c, slime);
}

int scale_down_Tarvo::shapeOfPoint(const std::string& name, int shapeCount) {
    // The four-character limit keeps the number at 9999 or less, so the sum below cannot overflow;
    // refusing a leading zero means "07" does not double as "7".
    if (name.empty() || name.size() > 4 || name[0] == '0')
        return -1;
    int n = 0;
    for (char ch : name) {
        if (ch < '0' || ch > '9')
            return -1;
        n = n * 10 + (ch - '0');
    }
    // With 20 shapes "12" gives index 11; with 10 shapes it gives -1.
    return n >= 1 && n <= shapeCount ? n - 1 : -1;
}

void scale_down_Tarvo::Update() {
    if (!Input::getMouseButton(0))
        return;
    Camera* camera = Camera::main();
    if (!camera)
        return;
    RaycastHit hit;
    if (!Physics::raycast(camera->screenPointToRay(Input::mousePosition()), hit))
        return;
    auto* box = dynamic_cast<BoxCollider*>(hit.collider);
    SkinnedMeshRenderer* mesh = slime ? slime->getComponent<SkinnedMeshRenderer>() : nullptr;
    if (box && mesh) {
        const int shape = shapeOfPoint(hit.object()->name(), mesh->blendShapeCount());
        if (shape >= 0) {
            // Off before the routine starts, so the next held frame cannot begin a second dent on
            // the same shape.
            box->setEnabled(false);
            startRoutine(dent(shape, Ref<BoxCollider>(box)));
        }
    }
    if (AxietyTarvoSoundManager* sounds = AxietyTarvoSoundManager::instance.live())
        sounds->PlayIndependentSound(sounds->slime);
}

Routine scale_down_Tarvo::dent(int shape, Ref<BoxCollider> point) {
    auto setShape = [this, shape](int w) {
        // The slime and its mesh are looked up at each step, because either may go away during the
        // waits.
        if (slime)
            if (auto* mesh = slime->getComponent<SkinnedMeshRenderer>())
                mesh->setBlendShapeWeight(shape, static_cast<float>(w));
    };
    // There is no wait inside this loop, so only the final weight of 100 is left to be drawn.
    for (int w = 0; w <= 100; ++w)
        setShape(w);
    co_await waitSeconds(0.5f);
    for (int w = 100; w >= 1; --w) {
        setShape(w);
        co_await waitSeconds(0.02f);
    }
    co_await waitSeconds(0.1f);
    // Switching the collider on last keeps the point from being pressed while its shape is still
    // springing back.
    if (point)
        point->setEnabled(true);
}

SL_REGISTER(scale_down_Tarvo);
