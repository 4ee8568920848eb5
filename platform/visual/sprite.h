// Sprites: a picture for images and sprite renderers, either a procedural
// shape filled with a colour or a PNG file.
//
//   resources/sprites/dot.yaml:
//     sprite: {shape: circle, color: "#ff88cc", size: [64, 64], pixelsPerUnit: 100}
//   shapes: rect, circle, roundedRect, star, heart, blob, lips, nose
//   or   sprite: {png: "dot.png"}   or just resources/sprites/dot.png
//   or   sprite: {text: "+1", color: "#ffdd00", fontSize: 64}  (a word as a picture)
//
//   border: [left, bottom, right, top]  pixels of the picture's edges kept
//   unstretched: images and sprite renderers draw such a sprite nine-sliced,
//   so its corners keep their size however the middle stretches.
//   radius: a roundedRect's corner radius in pixels (circular corners;
//   default 0.35 of half the shorter side).
//
// A text sprite is drawn through the renderer's text cache in `color`, at
// fontSize pixels per line; its width and height here are an estimate
// (0.6 of the font size per letter, 1.2 per line) for bounds and
// colliders, and the renderer uses the picture's real size.
//
// Only the PNG's size is read here (from its header); decoding the pixels
// is the renderer's job.
#pragma once

#include <string>

#include "platform/core/asset.h"
#include "platform/core/math.h"

namespace sl {

class Sprite : public Asset {
public:
    static constexpr const char* kAssetKind = "sprite";

    std::string name;
    std::string shape = "rect";  // empty for PNG sprites
    Color color = Color::white();
    std::string pngFile;  // absolute path of the PNG, when from a file
    std::string text;     // a text sprite's words (shape and pngFile empty)
    int fontSize = 64;    // a text sprite's pixels per line
    bool bold = false;    // a text sprite drawn in the bold face
    int width = 64;       // pixels
    int height = 64;
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    // Unstretched edges in pixels: x left, y bottom, z right, w top.
    Vec4 border;
    float radius = -1;  // a roundedRect's corner radius in pixels; < 0: the default

    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

    bool isText() const { return !text.empty(); }
    // Size in world units.
    Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

// Reads a PNG's width and height from its header; false when not a PNG.
bool readPngSize(const std::string& file, int& width, int& height);

}  // namespace sl
