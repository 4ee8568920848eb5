/*
 * Turns pointer presses into a strand pulled from the surface under the pointer, in two per-frame
 * scripts that share one raycast helper. In both, a press that hits a mesh collider moves
 * initPoint to the hit point, and a release starts a tween whose completion returns the strand to
 * its rest height. RayCastingSlime raises the strand itself; RayCastingSlimeDis hands it to
 * drag_new and restores colliders and wind in onShrunk.
 */
#include "game/slime/RayCastingSlime.h"

#include "game/slime/drag_new.h"
#include "game/slime/scene_lookup.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/visual/renderers.h"

namespace {

// The mesh collider under the pointer, with the hit.
sl::MeshCollider* meshColliderUnderPointer(sl::RaycastHit& hit) {
    // Null means no main camera, nothing hit, or a hit object without a mesh collider, so callers
    // read hit only after a non-null result.
    sl::Camera* camera = sl::Camera::main();
    if (!camera)
        return nullptr;
    if (!sl::Physics::raycast(camera->screenPointToRay(sl::Input::mousePosition()), hit))
        return nullptr;
    sl::GameObject* object = hit.object();
    return object ? object->getComponent<sl::MeshCollider>() : nullptr;
}

}  // namespace

// --- RayCastingSlime --------------------------------------------------------------------

void RayCastingSlime::describe(sl::ClassBuilder<RayCastingSlime>& c) {
    SL_BIND(c, strecth);
    SL_BIND(c, initPoint);
}

void RayCastingSlime::Update() {
    const float y = sl::Input::mousePosition().y;
    const bool pressed = sl::Input::getMouseButtonDown(0);
    if (pressed) {
        shrink_.kill();
        prePosY = y;
        strecth->setActive(true);
    }
    // A press has just set prePosY to y above, so the press frame itself does not count as a rise.
    if (sl::Input::getMouseButton(0) && isStretching) {
        sl::Transform& strand = strecth->transform();
        // A frame with upward pointer movement lifts the strand by a fixed 0.1, however far the
        // pointer went, until local y reaches 0. The lift is in world units: under an unscaled,
        // unrotated parent, rising from -12.4 takes about 124 such frames.
        if (y > prePosY && strand.localPosition().y < 0)
            strand.setPosition(strand.position() + sl::Vec3{0, 0.1f, 0});
        // Updated on falling frames too, so a rise is measured from the previous frame, not the
        // highest point.
        prePosY = y;
    }
    if (pressed) {
        sl::RaycastHit hit;
        if (meshColliderUnderPointer(hit)) {
            initPoint->transform().setPosition(hit.point);
            isStretching = true;
        }
    }
    if (sl::Input::getMouseButtonUp(0)) {
        // The completion holds a reference to the strand, not to the script, and does nothing if
        // the strand is gone by then.
        sl::Ref<sl::GameObject> strand = strecth;
        shrink_ = sl::tween::scaleY(strecth->transform(), 0, 0.25f).onComplete([strand] {
            if (sl::GameObject* s = strand.get()) {
                // The tween ends with y scale 0, so height and rest position are restored here for
                // the next press to show a full strand.
                sl::Vec3 scale = s->transform().localScale();
                s->transform().setLocalScale({scale.x, 1, scale.z});
                sl::Vec3 p = s->transform().localPosition();
                s->transform().setLocalPosition({p.x, kRestLocalY, p.z});
                s->setActive(false);
            }
        });
        isStretching = false;
    }
}

// --- RayCastingSlimeDis -------------------------------------------------------------------

void RayCastingSlimeDis::describe(sl::ClassBuilder<RayCastingSlimeDis>& c) {
    SL_BIND(c, strecth);
    SL_BIND(c, initPoint);
    SL_BIND(c, SlimeObj);
    SL_BIND(c, slime);
}

void RayCastingSlimeDis::setWind(float strength) {
    if (auto* renderer = SlimeObj->getComponent<sl::Renderer>())
        renderer->material()->setFloat("_WindStrength", strength);
}

void RayCastingSlimeDis::Update() {
    if (sl::Input::getMouseButtonDown(0)) {
        prePosY = sl::Input::mousePosition().y;
        sl::RaycastHit hit;
        if (sl::MeshCollider* collider = meshColliderUnderPointer(hit)) {
            initPoint->transform().setPosition(hit.point);
            if (sl::Transform* child = initPoint->transform().child(0))
                child->setLocalPosition({0, kAnchorChildLocalY, 0});
            collider->setEnabled(false);
            disabledCollider_.reset(collider);
            drag_new* drag = sl::findObjectOfType<drag_new>();
            if (!drag)
                throw sl::MissingReference("no drag_new in the scene");
            if (auto* box = drag->gameObject().getComponent<sl::BoxCollider>())
                box->setEnabled(true);
            drag->Alternate(strecth.get());
            setWind(2);
            isStretching = true;
        }
    }
    if (sl::Input::getMouseButtonUp(0)) {
        if (auto* box = initPoint->getComponent<sl::BoxCollider>())
            box->setEnabled(false);
        // The script may be gone when the 0.1 s tween ends, so the completion checks a reference
        // instead of capturing this.
        sl::Ref<RayCastingSlimeDis> self(this);
        sl::tween::scale(strecth->transform(), sl::Vec3{0, 0, 0}, 0.1f).onComplete([self] {
            if (RayCastingSlimeDis* s = self.get())
                s->onShrunk();
        });
        isStretching = false;
    }
}

void RayCastingSlimeDis::onShrunk() {
    sl::GameObject* strandObject = strecth.get();
    if (!strandObject)
        return;
    sl::Transform& strand = strandObject->transform();
    strand.setLocalScale({1, 1, 1});
    sl::Vec3 p = strand.localPosition();
    strand.setLocalPosition({p.x, kRestLocalY, p.z});
    if (sl::GameObject* slimeObject = slime.get()) {
        if (auto* collider = slimeObject->getComponent<sl::MeshCollider>())
            collider->setEnabled(true);
    }
    if (sl::MeshCollider* collider = disabledCollider_.get())
        collider->setEnabled(true);
    // Forgotten once restored, so a later release that followed no hit does not switch it on
    // again.
    disabledCollider_.reset();
    if (SlimeObj)
        setWind(0);
    // A tween completion, outside any script callback: report, do not throw.
    // Only the first release finds the hint showing; later ones find it
    // hidden already, which is no fault.
    if (sl::GameObject* indication = sl::find("indication")) {
        indication->setActive(false);
        indicationHidden_ = true;
    } else if (!indicationHidden_) {
        sl::log::error("RayCastingSlimeDis: the scene has no object named \"indication\"");
    }
}

SL_REGISTER(RayCastingSlime);
SL_REGISTER(RayCastingSlimeDis);
