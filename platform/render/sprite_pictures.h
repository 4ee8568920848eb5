// The pixels of sprites: procedural shapes (rect, circle, roundedRect,
// star, heart, blob) rasterised with soft edges in the sprite's colour, or
// a PNG file decoded with libpng. A sprite is rasterised once and kept
// while the sprite asset lives (the cache holds a weak reference).
#pragma once

#include <map>
#include <memory>

#include "platform/render/draw_list.h"
#include "platform/render/png_file.h"

namespace sl {
class Sprite;
}

namespace sl::render {

// The shape's coverage (0..1) at a point of the unit square (0..1, y up).
float shapeCoverage(const std::string& shape, float u, float v);

// Rasterises a procedural sprite at its pixel size (capped at 1024);
// radius is a roundedRect's corner radius in pixels (< 0: 0.35 of half the
// shorter side). Circles and rounded rectangles get an exact one-pixel
// anti-aliased edge.
RgbaImage rasteriseShape(const std::string& shape, Color color, int width, int height,
                         float radius = -1);

class SpritePictures {
public:
    // The texture of a sprite; untextured when the PNG cannot be read.
    TextureSource texture(const std::shared_ptr<Sprite>& sprite);
    void forgetExpired();

private:
    struct Entry {
        std::weak_ptr<const Sprite> owner;
        RgbaImage image;
        uint64_t version = 0;
    };
    std::map<const Sprite*, Entry> entries_;
};

}  // namespace sl::render
