// Sprites: a picture for images and sprite renderers, either a procedural
// shape filled with a colour or a PNG file.
//
//   resources/sprites/dot.yaml:
//     sprite: {shape: circle, color: "#ff88cc", size: [64, 64], pixelsPerUnit: 100}
//   shapes: rect, circle, roundedRect, star, heart, blob
//   or   sprite: {png: "dot.png"}   or just resources/sprites/dot.png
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
    int width = 64;       // pixels
    int height = 64;
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};

    // Size in world units.
    Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

// Reads a PNG's width and height from its header; false when not a PNG.
bool readPngSize(const std::string& file, int& width, int& height);

}  // namespace sl
