// Paints the slime under the finger in the puzzle's brush colour: each
// frame while a colour is chosen (`h.isSelected`) and a finger is down, a
// ray from the main camera through the finger; where it meets an object
// with a PaintableTexture, the brush turns a little and paints (or erases,
// with `erase`) there.
//
// How the point is found (`useMethodType`):
//   RaycastHitInfo        the hit's texture coordinate on a mesh collider,
//                         else the mesh vertex nearest the hit point
//   WorldPoint            the mesh vertex nearest the hit point
//   NearestSurfacePoint   the same (the canvas knows its mesh's vertices)
//   DirectUV              the hit's texture coordinate; warns once when the
//                         collider is not a mesh collider
// A hit that gives no coordinate logs "Failed to paint." as an error.
//
// The brush is a PaintBrush component used as settings only (its colour,
// radius and hardness); keep it disabled so it does not paint by itself.
#pragma once

#include "platform/scene/enum_codec.h"
#include "platform/script.h"
#include "platform/visual/paint_brush.h"

class SlimeColorMixing;

enum class UseMethodType { RaycastHitInfo, WorldPoint, NearestSurfacePoint, DirectUV };

namespace sl {
template <>
struct EnumNames<UseMethodType> {
    static constexpr const char* names[] = {"RaycastHitInfo", "WorldPoint", "NearestSurfacePoint",
                                            "DirectUV"};
};
template <>
struct FieldCodec<UseMethodType> : EnumFieldCodec<UseMethodType> {};
}  // namespace sl

class MousePainter2 : public sl::Script {
public:
    static void describe(sl::ClassBuilder<MousePainter2>& c);

    sl::Ref<sl::PaintBrush> brush;
    UseMethodType useMethodType = UseMethodType::DirectUV;
    bool erase = false;
    sl::Ref<SlimeColorMixing> h;
    float brushAngle = 0;  // the brush's rotation, degrees

    void Update() override;

private:
    bool colliderWarned_ = false;
};
