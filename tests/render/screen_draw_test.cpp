// Screen-space shapes: filled images cover their fill amount from the right
// side (linear fills by length, radial ones by angle); texts land where
// their alignment puts them.
#ifdef SL_WITH_RENDER

#include "platform/render/screen_draw.h"

#include "platform/render/text_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sl::render {
namespace {

float area(const TriangleBatch& b) {
    float total = 0;
    for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
        Vec3 p = b.vertices[i].position, q = b.vertices[i + 1].position,
             r = b.vertices[i + 2].position;
        total += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return total;
}

TEST(ScreenDraw, AFilledImageCoversItsFillAmountOfTheRectangle) {
    const Rect rect{{100, 200}, {300, 400}};  // 200 x 200
    const FillMethod methods[] = {FillMethod::Horizontal, FillMethod::Vertical,
                                  FillMethod::Radial90, FillMethod::Radial180,
                                  FillMethod::Radial360};
    for (FillMethod method : methods) {
        for (int origin = 0; origin < 4; ++origin) {
            // Radial fills sweep an angle, so only amounts that split the
            // rectangle symmetrically give that fraction of its area.
            bool radial = method != FillMethod::Horizontal && method != FillMethod::Vertical;
            std::vector<float> amounts = radial ? std::vector<float>{0, 0.5f, 1, 1.7f}
                                                : std::vector<float>{0, 0.25f, 0.8f, 1, 1.7f};
            for (float amount : amounts) {
                TriangleBatch b;
                addFilledImage(b, rect, Color::white(), method, origin, origin % 2 == 0, amount);
                // Radial wedges follow the edge in steps: allow a sliver.
                EXPECT_NEAR(area(b), 40000 * clamp01(amount), 40000 * 0.01f)
                    << "method " << static_cast<int>(method) << " origin " << origin << " amount "
                    << amount;
            }
        }
    }
}

TEST(ScreenDraw, FillsGrowFromTheirOrigin) {
    const Rect rect{{0, 0}, {100, 100}};
    struct Case {
        FillMethod method;
        int origin;
        Vec2 filledPoint, emptyPoint;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {10, 50}, {90, 50}},  // from the left
        {FillMethod::Horizontal, 1, {90, 50}, {10, 50}},  // from the right
        {FillMethod::Vertical, 0, {50, 10}, {50, 90}},    // from the bottom
        {FillMethod::Vertical, 1, {50, 90}, {50, 10}},    // from the top
        // Clockwise from the bottom: a quarter covers the lower-left.
        {FillMethod::Radial360, 0, {30, 10}, {70, 10}},
    };
    for (const Case& c : cases) {
        TriangleBatch b;
        addFilledImage(b, rect, Color::white(), c.method, c.origin, true, 0.25f);
        auto covers = [&](Vec2 p) {
            for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
                Vec3 a = b.vertices[i].position, q = b.vertices[i + 1].position,
                     r = b.vertices[i + 2].position;
                float d1 = (p.x - q.x) * (a.y - q.y) - (a.x - q.x) * (p.y - q.y);
                float d2 = (p.x - r.x) * (q.y - r.y) - (q.x - r.x) * (p.y - r.y);
                float d3 = (p.x - a.x) * (r.y - a.y) - (r.x - a.x) * (p.y - a.y);
                bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
                if (!(neg && pos))
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(covers(c.filledPoint)) << static_cast<int>(c.method) << "/" << c.origin;
        EXPECT_FALSE(covers(c.emptyPoint)) << static_cast<int>(c.method) << "/" << c.origin;
    }
}

TEST(ScreenDraw, PinRingsAreHollowRingsAroundEachPin) {
    TriangleBatch rings = pinRings({{100, 100}, {400, 700}}, 36);
    // Two layered rings per pin, each of area pi (R^2 - r^2).
    const float one = 3.14159f * ((36 * 36 - 27 * 27) + (34 * 34 - 29 * 29));
    EXPECT_NEAR(area(rings), 2 * one, 0.02f * 2 * one);
    for (const Vertex2& v : rings.vertices) {
        const float d = std::min(std::hypot(v.position.x - 100, v.position.y - 100),
                                 std::hypot(v.position.x - 400, v.position.y - 700));
        EXPECT_GE(d, 27 - 0.01f) << "the pinned point itself stays visible";
        EXPECT_LE(d, 36 + 0.01f);
    }
}

TEST(ScreenDraw, AlignmentPlacesABlockInsideTheRectangle) {
    const Rect rect{{0, 0}, {200, 100}};
    const Vec2 size{50, 20};
    struct Case {
        const char* alignment;
        Vec2 corner;
    };
    const Case cases[] = {{"upperLeft", {0, 80}},    {"middleCenter", {75, 40}},
                          {"lowerRight", {150, 0}},  {"MiddleLeft", {0, 40}},
                          {"upperCenter", {75, 80}}, {"nonsense", {75, 40}}};
    for (const Case& c : cases)
        EXPECT_EQ(alignedCorner(rect, size, c.alignment), c.corner) << c.alignment;
}

TEST(ScreenDraw, SlicedCornersKeepTheirSizeAndShrinkAlikeWhenTheyDoNotFit) {
    const Vec4 border{40, 40, 40, 40};
    const Vec2 picture{128, 128};
    struct Case {
        Rect rect;
        float scale;
        float corner;  // drawn width and height of the bottom-left cell
        size_t cells;
    };
    const Case cases[] = {
        {{{0, 0}, {600, 200}}, 1, 40, 9},
        {{{0, 0}, {600, 200}}, 0.5f, 20, 9},
        {{{0, 0}, {500, 40}}, 1, 20, 6},  // a bar lower than two corners: a pill, no middle row
    };
    for (const Case& c : cases) {
        const std::vector<SliceCell> cells = sliceCells(c.rect, picture, border, c.scale);
        ASSERT_EQ(cells.size(), c.cells);
        EXPECT_FLOAT_EQ(cells[0].rect.size().x, c.corner);
        EXPECT_FLOAT_EQ(cells[0].rect.size().y, c.corner) << "round, not squashed";
        // The corner shows the picture's own corner: 40 of its 128 pixels.
        EXPECT_FLOAT_EQ(cells[0].uvMin.x, 0);
        EXPECT_FLOAT_EQ(cells[0].uvMax.x, 40.0f / 128);
        EXPECT_FLOAT_EQ(cells[0].uvMax.y, 1) << "the bottom row of the picture";
        float covered = 0;
        for (const SliceCell& cell : cells)
            covered += cell.rect.area();
        EXPECT_FLOAT_EQ(covered, c.rect.area());
    }
}

TEST(ScreenDraw, WrappedLinesFollowTheAlignmentsSide) {
    EXPECT_EQ(lineAlignOf("middleCenter"), LineAlign::Center);
    EXPECT_EQ(lineAlignOf("upperCenter"), LineAlign::Center);
    EXPECT_EQ(lineAlignOf("UpperLeft"), LineAlign::Left);
    EXPECT_EQ(lineAlignOf("lowerRight"), LineAlign::Right);
}

TEST(ScreenDraw, AShortLineOfAWrappedTextSitsCentredOrFlushByAlignment) {
    TextCache texts;
    std::string problem;
    ASSERT_TRUE(texts.ready(problem)) << problem;
    // The first line is short, the second sets the picture's width.
    const std::string text = "Hi\nA much longer second line";
    struct Case {
        LineAlign align;
        float expectedCentre;  // of the first line, as a fraction of the width
    };
    const Case cases[] = {
        {LineAlign::Center, 0.5f}, {LineAlign::Left, 0.03f}, {LineAlign::Right, 0.97f}};
    for (const Case& c : cases) {
        const TextPicture* pic = texts.picture(text, 32, 0, false, c.align);
        ASSERT_NE(pic, nullptr);
        const int firstLine = texts.lineHeight(32);
        int minX = pic->width, maxX = -1;
        for (int y = 0; y < std::min(firstLine, pic->height); ++y) {
            for (int x = 0; x < pic->width; ++x) {
                if (pic->rgba[(static_cast<size_t>(y) * pic->width + x) * 4 + 3] > 128) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
            }
        }
        ASSERT_GE(maxX, minX);
        const float centre = (minX + maxX) / 2.0f / pic->width;
        EXPECT_NEAR(centre, c.expectedCentre, 0.06f) << static_cast<int>(c.align);
    }
}

}  // namespace
}  // namespace sl::render

#endif  // SL_WITH_RENDER
