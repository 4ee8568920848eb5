/*
 * Makes RGBA pictures for sprites on the CPU and keeps them for reuse. texture looks a sprite up
 * by address and, on a miss, reads its PNG or has rasteriseShape draw its named shape. Circles and
 * rounded rectangles are drawn from edge distances, other shapes by averaging samples of
 * shapeCoverage. The returned source points into the cached entry, so its pixels last only until
 * that entry is replaced or dropped by forgetExpired.
 */
#include "platform/render/sprite_pictures.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/visual/sprite.h"

namespace sl::render {

namespace {

bool insideStar(float x, float y) {
    // A five-pointed star as a ten-cornered polygon, point up; even-odd test.
    float px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        // Even corners are tips, odd ones the notches between them.
        float r = i % 2 == 0 ? 1.0f : 0.42f;
        float angle = kPi / 2 + i * kPi / 5;
        px[i] = r * std::cos(angle);
        // Tips reach from 1 down to -0.81; the shift makes that 0.92 to -0.89, nearly centred.
        py[i] = r * std::sin(angle) - 0.08f;
    }
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        // An edge counts only when its ends lie on different sides of y, so a level edge cannot
        // cause a division by zero.
        if ((py[i] > y) != (py[j] > y) &&
            x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])
            inside = !inside;
    }
    return inside;
}

bool insideHeart(float x, float y) {
    // (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, scaled to fill the square.
    x *= 1.2f;
    y = y * 1.25f + 0.15f;
    float a = x * x + y * y - 1;
    // On the middle axis the heart runs from y = -0.92 up to the dip at 0.68.
    return a * a * a - x * x * y * y * y <= 0;
}

bool insideBlob(float x, float y) {
    float r = std::sqrt(x * x + y * y);
    float angle = std::atan2(y, x);
    // The waves add at most 0.1, so the edge stays within radius 0.98 and is not cut by the
    // square.
    float edge = 0.88f + 0.06f * std::sin(3 * angle) + 0.04f * std::cos(5 * angle + 1);
    return r <= edge;
}

bool insideLips(float x, float y) {
    // Wide and low, the upper lip dipping in the middle, a line between.
    if (std::fabs(x) >= 1)
        return false;
    const float width = 1 - x * x;
    // The dip is narrow: the top is 0.33 at x = 0 instead of 0.55, and by x = 0.3 only about 1% is
    // taken off.
    float top = 0.55f * std::sqrt(width) * (1 - 0.4f * std::exp(-x * x / 0.02f));
    float bottom = -0.55f * std::sqrt(width);
    if (std::fabs(y) < 0.04f && std::fabs(x) < 0.8f)
        return false;  // where the lips meet
    return y <= top && y >= bottom;
}

bool insideNose(float x, float y) {
    // A soft triangle, its point up: a triangle's edge distance, rounded by
    // half a circle.
    y += 0.12f;
    const float r = std::sqrt(x * x + y * y);
    const float angle = std::atan2(y, x);
    const float third = 2 * kPi / 3;
    // The angle from the middle of the nearest side, -60 to 60 degrees. Adding 4 pi keeps fmod's
    // input positive, as it would otherwise return negative remainders. The limit on r is about
    // 0.95 at a corner and 0.65 at mid-side.
    const float fromEdge = std::fmod(angle - kPi / 2 + 4 * kPi, third) - third / 2;
    return r <= 1.1f * (0.55f * (0.5f / std::cos(fromEdge)) + 0.45f * 0.7f);
}

}  // namespace

// Answers a hard 0 or 1 for one point, with v upwards; soft edges come from the caller averaging
// many points.
float shapeCoverage(const std::string& shape, float u, float v) {
    // Centred coordinates -1..1.
    float x = u * 2 - 1, y = v * 2 - 1;
    if (shape == "circle")
        return x * x + y * y <= 1 ? 1.0f : 0.0f;
    if (shape == "roundedRect") {
        const float r = 0.35f;
        float dx = std::max(std::abs(x) - (1 - r), 0.0f);
        float dy = std::max(std::abs(y) - (1 - r), 0.0f);
        return dx * dx + dy * dy <= r * r ? 1.0f : 0.0f;
    }
    if (shape == "star")
        return insideStar(x, y) ? 1.0f : 0.0f;
    if (shape == "heart")
        return insideHeart(x, y) ? 1.0f : 0.0f;
    if (shape == "blob")
        return insideBlob(x, y) ? 1.0f : 0.0f;
    if (shape == "lips")
        return insideLips(x, y) ? 1.0f : 0.0f;
    if (shape == "nose")
        return insideNose(x, y) ? 1.0f : 0.0f;
    return 1.0f;  // rect and unknown shapes
}

// Signed distance to the edge, negative inside. With halves 50 and 30 and radius 10, the centre
// gives dx -40 and dy -20, so 0 - 20 - 10 = -30, the way to the nearest side.
static float roundedRectDistance(float x, float y, float halfWidth, float halfHeight,
                                 float radius) {
    float dx = std::abs(x) - (halfWidth - radius);
    float dy = std::abs(y) - (halfHeight - radius);
    float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    return outside + std::min(std::max(dx, dy), 0.0f) - radius;
}

// Sizes are clamped to 1..1024 per side. A negative radius selects the default of 35% of the
// shorter half; only rounded rectangles use radius.
RgbaImage rasteriseShape(const std::string& shape, Color color, int width, int height,
                         float radius) {
    RgbaImage image;
    image.width = std::clamp(width, 1, 1024);
    image.height = std::clamp(height, 1, 1024);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    auto byte = [](float f) { return static_cast<uint8_t>(std::lround(clamp01(f) * 255)); };
    const float hw = image.width * 0.5f, hh = image.height * 0.5f;
    // Circles and rounded rectangles take their coverage from the exact
    // distance to the edge in pixels: a one-pixel ramp, smooth at any size.
    // A circle stretched to an ellipse is rare; it uses the shorter half.
    const bool circle = shape == "circle";
    const bool rounded = shape == "roundedRect";
    float r = circle ? std::min(hw, hh) : radius >= 0 ? radius : 0.35f * std::min(hw, hh);
    // A larger radius would make opposite corners overlap.
    r = std::min(r, std::min(hw, hh));
    for (int py = 0; py < image.height; ++py) {
        for (int px = 0; px < image.width; ++px) {
            float coverage = 0;
            if (circle || rounded) {
                float x = px + 0.5f - hw, y = py + 0.5f - hh;
                float d = circle ? std::hypot(x, y) - r : roundedRectDistance(x, y, hw, hh, r);
                // A pixel centre on the edge gets 0.5, one half a pixel inside gets 1, and half a
                // pixel outside 0.
                coverage = clamp01(0.5f - d);
            } else {
                // 4x4 samples per pixel for soft edges.
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        float u = (px + (sx + 0.5f) / 4) / image.width;
                        // Rows are stored top first while v points up, hence the flip.
                        float v = 1 - (py + (sy + 0.5f) / 4) / image.height;
                        coverage += shapeCoverage(shape, u, v);
                    }
                }
                coverage /= 16;
            }
            uint8_t* p = &image.pixels[(static_cast<size_t>(py) * image.width + px) * 4];
            p[0] = byte(color.r);
            p[1] = byte(color.g);
            p[2] = byte(color.b);
            // Coverage goes into alpha alone; the colour stays the same in empty pixels, so
            // filtering at the edge brings in no dark fringe.
            p[3] = byte(color.a * coverage);
        }
    }
    return image;
}

// A picture is made once per living sprite, so later changes to the sprite's fields do not show. A
// failed PNG is cached as well, which keeps the warning from repeating each frame.
TextureSource SpritePictures::texture(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite)
        return {};
    static uint64_t nextVersion = 1;
    auto it = entries_.find(sprite.get());
    // An entry whose sprite died belongs to an old sprite at the same address.
    if (it == entries_.end() || it->second.owner.expired()) {
        Entry e;
        e.owner = sprite;
        if (!sprite->pngFile.empty()) {
            std::string error;
            if (!readPng(sprite->pngFile, e.image, error))
                log::warning("Sprite \"" + sprite->name + "\": " + error);
        } else {
            e.image = rasteriseShape(sprite->shape, sprite->color, sprite->width, sprite->height,
                                     sprite->radius);
        }
        // The counter is shared by all caches and only rises, so a new sprite at a reused address
        // is told apart from the old one.
        e.version = nextVersion++;
        it = entries_.insert_or_assign(sprite.get(), std::move(e)).first;
    }
    const Entry& e = it->second;
    if (e.image.pixels.empty())
        return {};
    return {sprite.get(), e.version, e.image.width, e.image.height, e.image.pixels.data(), true};
}

// Entries do not keep their sprites alive, so dead ones hold their pixels until this runs.
void SpritePictures::forgetExpired() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired())
            it = entries_.erase(it);
        else
            ++it;
    }
}

}  // namespace sl::render
