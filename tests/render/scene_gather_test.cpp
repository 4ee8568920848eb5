// What the renderer would draw, read from fixture scenes without a GPU.
#ifdef SL_WITH_RENDER

#include "platform/render/scene_gather.h"

#include "platform/render/pressed_look.h"

#include <algorithm>

#include "platform/render/sprite_pictures.h"
#include "platform/render/text_cache.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/graphic.h"
#include "platform/visual/paintable_texture.h"
#include "platform/visual/renderers.h"
#include "platform/visual/sprite_toolkit.h"
#include "tests/support/engine_fixture.h"

namespace sl::render {
namespace {

// Loads the render fixture's scenes into a running engine and inspects the DrawList that
// SceneGatherer builds from them. Tests change components, gather again and compare, so they see
// what would be drawn without a GPU. Camera passes hold meshes and blended batches, while canvas
// graphics land in the separate screen list. The text and sprite caches live as long as the
// fixture and are shared by all gathers of one test.
class SceneGatherTest : public test::EngineTest {
protected:
    void SetUp() override { startEngine(test::fixtureDir("render")); }

    // Builds a fresh list for a 720 x 1280 screen on each call, so a change shows up only in a
    // list gathered after it. Entries can point into live components, such as a paintable
    // texture's texels, so use a list while its scene is still loaded.
    DrawList gather() {
        DrawList list;
        gatherer.gather(*engine, 720, 1280, list);
        return list;
    }

    // Members are built in declaration order, so both caches must stay above the gatherer that is
    // constructed from them.
    TextCache texts;
    SpritePictures sprites;
    SceneGatherer gatherer{texts, sprites};
};

// The tolerance of 0.01 per channel is wider than one 8-bit step, 1 / 255 or about 0.004, so
// colours written as hex bytes compare equal despite rounding.
bool near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f &&
           std::abs(a.b - b.b) < 0.01f && std::abs(a.a - b.a) < 0.01f;
}

TEST_F(SceneGatherTest, ShowcaseListsEveryKindOfRendererForTheCamera) {
    loadScene("Showcase");
    frames(30);  // lets the particles come out
    DrawList list = gather();
    ASSERT_EQ(list.cameras.size(), 1u);
    const CameraPass& pass = list.cameras[0];
    EXPECT_TRUE(near(pass.clearColor, {0x2a / 255.0f, 0x3a / 255.0f, 0x66 / 255.0f, 1}));
    ASSERT_EQ(pass.lights.size(), 1u);
    EXPECT_NEAR(pass.lights[0].intensity, 0.9f, 1e-5f);

    ASSERT_EQ(pass.meshes.size(), 4u);
    // Meshes are looked up by a property rather than by index, so the test doesn't depend on the
    // order of the list.
    auto red = std::find_if(pass.meshes.begin(), pass.meshes.end(), [](const MeshDraw& m) {
        return near(m.color, {0xe0 / 255.0f, 0x20 / 255.0f, 0x20 / 255.0f, 1});
    });
    ASSERT_NE(red, pass.meshes.end());
    EXPECT_FALSE(red->transparent);
    EXPECT_NE(red->key, nullptr) << "an unchanged shared mesh stays on the GPU";
    EXPECT_NEAR(red->viewDepth, 10, 1e-3f);

    auto glass = std::find_if(pass.meshes.begin(), pass.meshes.end(),
                              [](const MeshDraw& m) { return m.transparent; });
    ASSERT_NE(glass, pass.meshes.end());
    EXPECT_NEAR(glass->viewDepth, 9, 1e-3f);

    // The slime's blend shape is at 60: its vertices are morphed copies.
    auto slime = std::find_if(pass.meshes.begin(), pass.meshes.end(),
                              [](const MeshDraw& m) { return m.key == nullptr; });
    ASSERT_NE(slime, pass.meshes.end());
    // The morphed copy must keep the shared mesh's vertex count but not its positions.
    const Mesh& base = *obj("Slime")->getComponent<SkinnedMeshRenderer>()->sharedMesh;
    ASSERT_EQ(slime->positions->size(), base.vertices.size());
    EXPECT_NE(*slime->positions, base.vertices);

    // The board shows its paintable texture, whose rows start at v = 0; a
    // stroke gives the renderer a new version to upload.
    auto board = std::find_if(pass.meshes.begin(), pass.meshes.end(),
                              [](const MeshDraw& m) { return !m.texture.topRowFirst; });
    ASSERT_NE(board, pass.meshes.end());
    auto* paint = obj("Board")->getComponent<PaintableTexture>();
    EXPECT_EQ(board->texture.key, paint);
    EXPECT_EQ(board->texture.width, 32);
    // Copied before the stroke, to compare with the version in the second list.
    uint64_t before = board->texture.version;
    paint->paintAt({0.5f, 0.5f}, Color{1, 0, 0, 1}, 0.2f);
    DrawList again = gather();
    for (const MeshDraw& m : again.cameras[0].meshes) {
        if (m.texture.key == paint) {
            EXPECT_NE(m.texture.version, before);
        }
    }

    // Sprite, line and particles are blended batches.
    ASSERT_EQ(pass.blended.size(), 3u);
    int sprites = 0;
    for (const TriangleBatch& b : pass.blended) {
        EXPECT_FALSE(b.vertices.empty());
        // Sorting order 1 singles out the sprite among the three batches. It is one quad, two
        // triangles of three vertices, with a picture.
        if (b.sortingOrder == 1) {
            ++sprites;
            EXPECT_EQ(b.vertices.size(), 6u);
            EXPECT_NE(b.texture.rgba, nullptr);
        }
    }
    EXPECT_EQ(sprites, 1);
}

TEST_F(SceneGatherTest, AHeldSpriteButtonIsDrawnAtItsPressedScale) {
    loadScene("Showcase");
    auto* button = obj("Star")->addComponent<SpriteButton>();
    button->pressedScale = 0.8f;
    // Gathers anew on each call and takes the x distance between the quad's first two vertices,
    // which scales with the sprite. It returns 0 when no batch has sorting order 1.
    auto starWidth = [&] {
        const DrawList list = gather();
        for (const TriangleBatch& b : list.cameras[0].blended) {
            if (b.sortingOrder == 1)
                return b.vertices[1].position.x - b.vertices[0].position.x;
        }
        return 0.0f;
    };
    // Measured rather than written out, so the test holds whatever size the fixture gives the
    // star.
    const float released = starWidth();
    button->press();
    EXPECT_NEAR(starWidth(), released * 0.8f, 1e-4f);
    EXPECT_EQ(obj("Star")->transform().localScale(), (Vec3{1, 1, 1}))
        << "the Transform is untouched";
    button->release();
    EXPECT_NEAR(starWidth(), released, 1e-4f);
}

TEST_F(SceneGatherTest, AHeldUiButtonIsDrawnDarkerAndSmallerUntilReleased) {
    loadScene("Showcase");
    GameObject* label = obj("Label");
    label->addComponent<Button>();
    frames(1);
    struct Look {
        float width, centreX, red;
    };
    // Takes the horizontal extent over all vertices, so their order doesn't matter: x from 100 to
    // 300 would give width 200 and centre 200. The result is a plain copy, since the list it is
    // read from ends with the call.
    auto look = [&] {  // the label's picture is the first screen batch
        const DrawList list = gather();
        const std::vector<Vertex2>& v = list.screen.at(0).vertices;
        float lo = v[0].position.x, hi = v[0].position.x;
        for (const Vertex2& p : v) {
            lo = std::min(lo, p.position.x);
            hi = std::max(hi, p.position.x);
        }
        return Look{hi - lo, (lo + hi) / 2, v[0].color.r};
    };
    const Look released = look();
    const Vec3 scale = label->transform().localScale();
    // Asserted, because the comparisons below mean nothing if the press didn't reach the button.
    ASSERT_TRUE(ui::press(*label));
    const Look held = look();
    // Asks for at least one per cent less, so a rounding difference doesn't pass for shrinking.
    EXPECT_LT(held.width, released.width * 0.99f) << "smaller while held";
    EXPECT_NEAR(held.centreX, released.centreX, 2) << "around its own centre";
    EXPECT_NEAR(held.red, released.red * PressedLook::kShade, 0.01f);
    EXPECT_EQ(label->transform().localScale(), scale) << "the Transform is untouched";
    EXPECT_NEAR(ui::screenRectOf(*label).size().x, 600, 1) << "the layout is untouched";
    // The hold ends by a cancel instead of a release, and the normal look must return all the
    // same.
    ui::pointerCancel();
    const Look after = look();
    EXPECT_NEAR(after.width, released.width, 0.5f);
    EXPECT_NEAR(after.red, released.red, 0.01f);
}

TEST_F(SceneGatherTest, ScreenLayersHoldTheCanvasImageAndLabel) {
    loadScene("Showcase");
    frames(1);
    DrawList list = gather();
    std::string fontProblem;
    // Checked first, so that a font problem is reported as such and not as a missing label.
    ASSERT_TRUE(texts.ready(fontProblem)) << fontProblem;
    ASSERT_EQ(list.screen.size(), 2u);
    // In hierarchy order: the label's picture, then the filled image.
    EXPECT_GT(list.screen[1].vertices.size(), 6u) << "a radial fill is a fan of wedges";
    const TriangleBatch& label = list.screen[0];
    ASSERT_EQ(label.vertices.size(), 6u);
    EXPECT_NE(label.texture.rgba, nullptr);
    // The label's rect is centred 420 units below the middle of the screen.
    float y = (label.vertices[0].position.y + label.vertices[2].position.y) / 2;
    // Vertices 0 and 2 are opposite corners, so their mean is the quad's middle. With y up from
    // the bottom, that is 640 - 420 = 220.
    EXPECT_NEAR(y, 640 - 420, 2);
}

// A text sprite on a canvas image is drawn as its words, in its colour,
// as a sprite renderer draws it (item labels swapped in by scripts).
TEST_F(SceneGatherTest, ACanvasImageDrawsATextSpriteAsItsWords) {
    loadScene("Showcase");
    frames(1);
    std::string fontProblem;
    ASSERT_TRUE(texts.ready(fontProblem)) << fontProblem;
    auto label = std::make_shared<Sprite>();
    label->text = "Beads";
    label->fontSize = 48;
    label->color = {1, 0, 0.5f, 1};
    // Emptied so that the label's own text can't supply a six-vertex picture that the search below
    // would mistake for the sprite's words.
    obj("Canvas/Label")->getComponent<Text>()->text = "";
    auto* image = obj("Canvas/Label")->addComponent<Image>();
    image->sprite = label;
    const DrawList list = gather();
    const TriangleBatch* drawn = nullptr;
    // Six vertices and a picture identify the words, as the radially filled image has more
    // vertices. The pointer refers into the list, which therefore stays in scope until the last
    // check.
    for (const TriangleBatch& b : list.screen)
        if (b.vertices.size() == 6 && b.texture.rgba)
            drawn = &b;
    ASSERT_NE(drawn, nullptr) << "a picture of the words";
    EXPECT_TRUE(near(drawn->vertices[0].color, label->color));
}

TEST_F(SceneGatherTest, ATextInTheDefaultInkReadsAgainstWhatLiesBehindIt) {
    loadScene("Showcase");
    frames(1);
    GameObject* label = obj("Canvas/Label");
    auto* text = label->getComponent<Text>();
    // An Image on the same object gives the text a background whose colour each case can set.
    auto* backing = label->addComponent<Image>();
    struct Case {
        Color textColour, behind;
        Color drawn;
    };
    const Color ink = Text::kDefaultInk;
    // The default ink at half alpha: it must still count as the default ink, so the match goes by
    // red, green and blue.
    const Color faded{ink.r, ink.g, ink.b, 0.5f};
    const Case cases[] = {
        {ink, Color::white(), ink},                          // dark on light
        {ink, {0.9f, 0.5f, 0.7f, 1}, ink},                   // a bright pink button
        {ink, {0.1f, 0.1f, 0.3f, 1}, Color::white()},        // white on dark
        {faded, {0.1f, 0.1f, 0.3f, 1}, {1, 1, 1, 0.5f}},     // a fade keeps its alpha
        {{1, 0.9f, 0, 1}, Color::white(), {1, 0.9f, 0, 1}},  // a colour given is kept
    };
    // Both colours are set anew for each case and no frame runs in between, so gathering has to
    // work from the components' current values.
    for (const Case& c : cases) {
        text->color = c.textColour;
        backing->color = c.behind;
        const DrawList list = gather();
        // Guards the index below: without a batch for the text there is no element 1.
        ASSERT_GE(list.screen.size(), 2u);
        // The label's own image, then its text.
        const TriangleBatch& drawn = list.screen[1];
        ASSERT_FALSE(drawn.vertices.empty());
        EXPECT_TRUE(near(drawn.vertices[0].color, c.drawn))
            << drawn.vertices[0].color.r << " " << drawn.vertices[0].color.a;
    }
}

TEST_F(SceneGatherTest, HiddenObjectsAndDisabledCanvasesDrawNothing) {
    loadScene("Showcase");
    frames(1);
    obj("Red Box")->setActive(false);
    obj("Canvas")->getComponent<Canvas>()->setEnabled(false);
    DrawList list = gather();
    // Showcase gives four meshes, and hiding the red box leaves three. The canvas is switched off
    // as a component while its object stays active, and that alone must empty the screen list.
    EXPECT_EQ(list.cameras[0].meshes.size(), 3u);
    EXPECT_TRUE(list.screen.empty());
}

TEST_F(SceneGatherTest, ADisabledPaintableTextureIsStillDrawnWithItsPaint) {
    loadScene("Showcase");
    frames(1);
    auto* paint = obj("Board")->getComponent<PaintableTexture>();
    // Painted before disabling, so there is paint to keep.
    paint->paintAt({0.5f, 0.5f}, Color{1, 0, 0, 1}, 0.2f);
    paint->setEnabled(false);
    DrawList list = gather();
    auto board = std::find_if(list.cameras[0].meshes.begin(), list.cameras[0].meshes.end(),
                              [&](const MeshDraw& m) { return m.texture.key == paint; });
    ASSERT_NE(board, list.cameras[0].meshes.end()) << "the paint stays on the surface";
    // Compares addresses, not contents: the draw must refer to the component's own texels, so the
    // component has to outlive the list's use.
    EXPECT_EQ(board->texture.rgba, reinterpret_cast<const uint8_t*>(paint->texels().data()));
}

}  // namespace
}  // namespace sl::render

#endif  // SL_WITH_RENDER
