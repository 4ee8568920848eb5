// A paint brush: while enabled, each frame (after scripts and drags have
// moved it) it paints the PaintableTexture its tip touches, at the texture
// coordinate of the contact.
//
// The tip is the brush object's position; it touches what a ray from
// there along `direction` (the brush's own axis, object space) meets
// within `reach` world units. Only the first surface counts, so a brush
// held behind another object paints nothing. The brush's own colliders
// (its object and children) are skipped. On a MeshCollider the
// coordinate is the hit's interpolated uv; on other colliders it is the
// uv of the painted mesh's vertex nearest the contact. A disabled
// PaintableTexture is skipped (and still drawn).
//
// paintWhereHit is the one painting rule shared with painting particles
// (ParticleSystem.paintOnHit).
#pragma once

#include "platform/core/class_builder.h"
#include "platform/core/math.h"
#include "platform/core/script.h"

namespace sl {

struct RaycastHit;

// Paints the enabled PaintableTexture on the struck object at the hit's
// texture coordinate; false when there is none or it has no coordinates.
bool paintWhereHit(const RaycastHit& hit, Color color, float radius, float hardness);

class PaintBrush : public Script {
public:
    static void describe(ClassBuilder<PaintBrush>& c);

    Color color = Color::black();
    float radius = 0.05f;   // texture-coordinate units on the texture's width
    float hardness = 1;     // 0..1, times the colour's alpha
    float reach = 0.1f;     // world units from the tip
    Vec3 direction{0, -1, 0};  // the way the tip points, object space

    // Paints once now; true when something was painted.
    bool paintNow();
    int strokes() const { return strokes_; }

    void LateUpdate() override;

private:
    int strokes_ = 0;
};

}  // namespace sl
