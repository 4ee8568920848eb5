// Stretching a slime strand upward: drag_new drags the strand vertically
// with the finger and squashes the slime body ("Heavy Mesh Slime") a
// little on every frame the finger rises, growing it back as the finger
// comes down (DetermineIsMouseMoving.h tells the stretch sound whether the
// finger is moving).
//
// The drag's previous finger height is taken when the drag begins, so the
// first dragged frame compares with where this drag started rather than
// with where the last one ended.
#pragma once

#include "platform/script.h"

class drag_new : public sl::Script {
public:
    static void describe(sl::ClassBuilder<drag_new>& c);

    bool isMouseDrag = false;
    sl::Ref<sl::GameObject> target;
    sl::Vec3 screenPosition;  // the target's screen point when the drag began
    sl::Vec3 offset;          // target minus the world point under the finger then
    bool firstRun = false;
    float prePosY = 0;

    void Start() override { isMouseDrag = false; }
    void Update() override;
    // Starts dragging obj.
    void Alternate(sl::GameObject* obj);

    // The squash steps: 0.003 of the scale per frame, down to the first
    // value at or under 0.7, up to 1.
    static constexpr float kSquashStep = 0.003f;
    static constexpr float kSquashFloor = 0.7f;

private:
    sl::Vec3 worldUnderFinger() const;
};
