// The soft contact shadow under a mesh resting on a surface: a dark
// ellipse with a blurred edge, laid flat just above the bottom of the
// mesh's drawn bounds and a little wider than its footprint.
//
// Decisions a reader may question:
// - No shadow map: one blended quad per object is all the software
//   rasteriser pays, and under a slime on a table it reads the same.
// - It is drawn first among the blended items (the lowest order), with the
//   depth test on, so the object itself hides the part under it and every
//   transparent item lies over it.
#pragma once

#include "platform/render/draw_list.h"

namespace sl::render {

// darkness 0..1; lo/hi are the mesh's bounds in its own space.
TriangleBatch contactShadow(const Mat4& model, Vec3 lo, Vec3 hi, float darkness);

}  // namespace sl::render
