// Painting by touch: a brush paints the board under its tip at the contact's
// texture coordinate and nowhere else; out of reach, behind something, or
// with either side disabled nothing is painted; painting particles mark
// where they strike.
#include <gtest/gtest.h>

#include "platform/visual/paint_brush.h"
#include "platform/visual/paintable_texture.h"
#include "platform/visual/particle_system.h"
#include "platform/visual/renderers.h"
#include "tests/physics/physics_test_support.h"

namespace sl::test {
namespace {

class PaintTest : public PhysicsTest {
protected:
    // A white 2 x 2 board lying flat at y = 0: u runs with x, v with z, so
    // the point (x, 0, z) has the coordinate ((x + 1) / 2, (z + 1) / 2).
    PaintableTexture* makeBoard() {
        GameObject* board = makeObject("Board", {0, 0, 0});
        std::shared_ptr<Mesh> plane = makePrimitive({"plane", {2, 0, 2}});
        board->addComponent<MeshFilter>()->sharedMesh = plane;
        board->addComponent<MeshCollider>()->setMesh(plane->vertices, plane->triangles, plane->uvs);
        auto* paint = board->addComponent<PaintableTexture>();
        paint->width = paint->height = 32;
        paint->clear();
        return paint;
    }
    static const Rgba8 kWhite;
    static const Rgba8 kRed;
    // Painted texels, and the farthest one from a texel-space centre.
    static int painted(const PaintableTexture& p, Vec2 centre, float& farthest) {
        int n = 0;
        farthest = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                if (p.texel(x, y) == kWhite)
                    continue;
                ++n;
                farthest = std::max(farthest, std::hypot(x + 0.5f - centre.x, y + 0.5f - centre.y));
            }
        }
        return n;
    }
};

const Rgba8 PaintTest::kWhite{255, 255, 255, 255};
const Rgba8 PaintTest::kRed{255, 0, 0, 255};

TEST_F(PaintTest, ABrushPaintsOnlyWhereItsTipTouches) {
    struct Case {
        const char* name;
        float tipHeight;
        bool blocked, paintDisabled, brushDisabled;
        bool paints;
    } cases[] = {
        {"touching", 0.05f, false, false, false, true},
        {"out of reach", 0.3f, false, false, false, false},
        {"something between tip and board", 0.05f, true, false, false, false},
        {"the paintable disabled", 0.05f, false, true, false, false},
        {"the brush disabled", 0.05f, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startEngine(fixtureDir("physics"));
        PaintableTexture* board = makeBoard();
        GameObject* brushObject = makeObject("Brush", {0.5f, c.tipHeight, -0.5f});
        auto* brush = brushObject->addComponent<PaintBrush>();
        brush->color = {1, 0, 0, 1};
        brush->radius = 0.1f;  // 3.2 texels
        brush->reach = 0.1f;
        if (c.blocked)
            addBox(makeObject("Card", {0.5f, 0.025f, -0.5f}), {0.4f, 0.01f, 0.4f});
        board->setEnabled(!c.paintDisabled);
        brush->setEnabled(!c.brushDisabled);
        frames(3);
        float farthest = 0;
        const int n = painted(*board, {0.75f * 32, 0.25f * 32}, farthest);
        if (c.paints) {
            EXPECT_EQ(board->texel(24, 8), kRed) << "under the tip, at (0.75, 0.25)";
            EXPECT_GT(n, 20);
            EXPECT_LE(farthest, 3.2f + 0.8f) << "nothing beyond the brush's radius";
            EXPECT_EQ(brush->strokes(), 3) << "one stroke a frame";
        } else {
            EXPECT_EQ(n, 0);
        }
    }
}

TEST_F(PaintTest, OnAColliderWithoutUvsTheNearestVertexOfTheDrawnMeshIsPainted) {
    // A skinned board with a plain box: the plane's corner (1, 0, -1), uv
    // (1, 0), is the vertex nearest the tip.
    GameObject* board = makeObject("Board", {0, 0, 0});
    board->addComponent<SkinnedMeshRenderer>()->sharedMesh = makePrimitive({"plane", {2, 0, 2}});
    addBox(board, {2, 0.02f, 2});
    auto* paint = board->addComponent<PaintableTexture>();
    paint->width = paint->height = 32;
    auto* brush = makeObject("Brush", {0.7f, 0.05f, -0.7f})->addComponent<PaintBrush>();
    brush->color = {1, 0, 0, 1};
    brush->radius = 0.1f;
    frames(1);
    EXPECT_EQ(paint->texel(31, 0), kRed);
    EXPECT_EQ(paint->texel(16, 16), kWhite);
}

TEST_F(PaintTest, PaintingParticlesMarkTheSpotTheyStrike) {
    PaintableTexture* board = makeBoard();
    GameObject* sprayer = makeObject("Sprayer", {-0.5f, 1, 0.5f});
    sprayer->transform().setRotation(Quat::euler({180, 0, 0}));  // pointing down
    auto* spray = sprayer->addComponent<ParticleSystem>();
    spray->spread = 0;
    spray->startSpeed = 5;
    spray->startColor = {1, 0, 0, 1};
    spray->collision = true;
    spray->paintOnHit = true;
    spray->paintRadius = 0.05f;
    frames(30);
    float farthest = 0;
    EXPECT_EQ(board->texel(8, 24), kRed) << "under the sprayer, at (0.25, 0.75)";
    EXPECT_GT(painted(*board, {0.25f * 32, 0.75f * 32}, farthest), 0);
    EXPECT_LE(farthest, 1.6f + 0.8f);
}

}  // namespace
}  // namespace sl::test
