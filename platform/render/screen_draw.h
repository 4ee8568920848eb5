// Builds screen-space triangles in pixels (origin bottom left, y up): plain
// and textured rectangles, images cut by a fill amount, and texts placed
// by alignment. Shared by the UI, the advert overlay and the developer
// overlay.
#pragma once

#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/text_cache.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace sl::render {

// Appends a quad; uv (0,0) is the texture's top-left corner.
void addQuad(TriangleBatch& batch, Rect rect, Color color, Vec2 uvMin = {0, 0},
             Vec2 uvMax = {1, 1});
TriangleBatch solidRect(Rect rect, Color color);
// A rectangle with round corners of radius pixels, edges anti-aliased.
TriangleBatch roundedRect(Rect rect, Color color, float radius);

// One cell of a nine-sliced picture: where it is drawn and its texture
// coordinates (uvMin the top-left, as for addQuad).
struct SliceCell {
    Rect rect;
    Vec2 uvMin, uvMax;
};
// The cells of a picture of pictureSize pixels with a border (x left,
// y bottom, z right, w top, in picture pixels) drawn in rect: the corners
// at borderScale times their pixel size, the edges stretched one way, the
// middle both. Edges that do not fit shrink, all by one factor so
// corners keep their shape; empty cells are
// left out.
std::vector<SliceCell> sliceCells(Rect rect, Vec2 pictureSize, Vec4 border, float borderScale);
void addSlicedQuad(TriangleBatch& batch, Rect rect, Color color, Vec2 pictureSize, Vec4 border,
                   float borderScale);
// Appends a flat ring (annulus) around centre between two radii.
void addRing(TriangleBatch& batch, Vec2 centre, float innerRadius, float outerRadius, Color color,
             int segments = 32);
// The rings the window draws over its picture for pinned fingers: a white
// ring with a dark edge, so it reads on light and dark scenes alike.
TriangleBatch pinRings(const std::vector<Vec2>& points, float radius);

// The triangles of an image filled to amount (0..1) by a fill method, from
// fillOrigin, in the image's texture. Radial fills sweep clockwise (or
// counter-clockwise) from the origin edge.
void addFilledImage(TriangleBatch& batch, Rect rect, Color color, FillMethod method, int origin,
                    bool clockwise, float amount);

// The part of rect a horizontal or vertical fill shows (origin 0 grows
// from the left or bottom, 1 from the right or top).
Rect linearFillRect(Rect rect, FillMethod method, int origin, float amount);

// Where a block of the given size goes inside rect for an alignment name
// ("upperLeft", "middleCenter", "lowerRight"...; unknown: centre).
Vec2 alignedCorner(Rect rect, Vec2 size, const std::string& alignment);

// How the lines of a text sit within its block for an alignment name:
// left for "...Left", right for "...Right", centred otherwise.
LineAlign lineAlignOf(const std::string& alignment);

// A text batch placed in rect by alignment; empty when nothing to draw.
TriangleBatch textBatch(TextCache& texts, const std::string& text, int pixelSize, Rect rect,
                        const std::string& alignment, Color color, bool wrap = true,
                        bool bold = false);

}  // namespace sl::render
