// The deformer inputs: scripts on the camera object that push the slime
// where the player touches or holds the mouse button. The family:
// DeformerInput (the shared steps), MeshDeformerInput,
// MeshDeformerInputSlime, tarvoMeshDeformerMultiInput and
// ActivitySquishInput here; the two activity squishes derive from
// ActivitySquishInput beside their controllers
// (game/activities/cosmetic/MeshDeformerMultiInput.h,
// game/activities/diy/MeshDeformerMultiInputDIY.h).
//
// Each frame, a ray from the main camera through the pointer that hits an
// object carrying the matching body pushes it at the hit point lifted by
// forceOffset along the hit normal (a mesh collider's normal is its
// triangle's face normal; the collider stays at the rest shape, which is
// cheap and good enough for a point of contact). Scripts with a squish
// sound play it while the ray hits the body and stop it when the ray
// misses or the press ends.
//
// Per frame, in order: the touch path (scripts that read touches: touch 0,
// Moved pushes, Ended or Canceled stops the sound), the mouse path (while button 0 is
// held; then the colour stages of the two activity squishes), and the
// release (the frame button 0 comes up stops the sound). On a device where
// the first finger also reports as button 0 both paths run in one frame.
#pragma once

#include <memory>

#include "game/slime/MeshDeformer.h"
#include "platform/script.h"
#include "platform/visual/material.h"

class DeformerInput : public sl::Script {
public:
    static void describe(sl::ClassBuilder<DeformerInput>& c);

    float force = 10;
    float forceOffset = 0.1f;

    // Casts the ray through a screen point and pushes the body it hits.
    void HandleInput(sl::Vec3 screenPoint);
    // The same at the current mouse position.
    void HandleInput();

protected:
    // The body this input drives, if the object carries it.
    virtual DeformerBody* bodyOn(sl::GameObject& object) const = 0;
    // The object whose sound source plays the squish; null for none.
    virtual const char* soundObject() const { return nullptr; }

    // The touch path: touch 0 when there is at least one touch (or exactly
    // one), optionally skipped while a UI control holds the selection.
    void touchPath(bool exactlyOneTouch, bool skipWhileUiSelected);
    // The release step.
    void stopOnRelease();
    void stopSquishSound();

private:
    bool missingCameraReported_ = false;
};

// Mouse path only, no sound; drives MeshDeformer.
class MeshDeformerInput : public DeformerInput {
public:
    static void describe(sl::ClassBuilder<MeshDeformerInput>& c);
    void Update() override;

protected:
    DeformerBody* bodyOn(sl::GameObject& object) const override;
};

// Mouse path only, sound "Squesh"; drives MeshDeformerSlime. Its force and
// offset are set per level by the level set-up script.
class MeshDeformerInputSlime : public DeformerInput {
public:
    static void describe(sl::ClassBuilder<MeshDeformerInputSlime>& c);
    void Update() override;

protected:
    DeformerBody* bodyOn(sl::GameObject& object) const override;
    const char* soundObject() const override { return "Squesh"; }
};

// Touches and mouse, sound "Slime"; drives tarvoMeshDeformer.
class tarvoMeshDeformerMultiInput : public DeformerInput {
public:
    static void describe(sl::ClassBuilder<tarvoMeshDeformerMultiInput>& c);
    void Update() override;

protected:
    DeformerBody* bodyOn(sl::GameObject& object) const override;
    const char* soundObject() const override { return "Slime"; }
};

// What the two activity squishes share: touches and mouse push a
// MeshDeformer with the sound "slime_s", and every held frame counts
// towards the colour stages (game/slime/colour_stages.h) on the
// controller's class-wide counters, given at construction.
class ActivitySquishInput : public DeformerInput {
public:
    static void describe(sl::ClassBuilder<ActivitySquishInput>& c);
    void Update() override;

    sl::List<std::shared_ptr<sl::Material>> mymat;

protected:
    ActivitySquishInput(bool exactlyOneTouch, sl::ClassWide<int>& stages, sl::ClassWide<int>& held)
        : exactlyOneTouch_(exactlyOneTouch), stages_(stages), held_(held) {}
    DeformerBody* bodyOn(sl::GameObject& object) const override;
    const char* soundObject() const override { return "slime_s"; }
    // A colour stage was reached this frame.
    virtual void stageReached() = 0;
    // Every stage is done; runs on each later held frame too, unless the
    // input disables itself.
    virtual void endSteps() = 0;

private:
    bool exactlyOneTouch_;
    sl::ClassWide<int>& stages_;
    sl::ClassWide<int>& held_;
};
