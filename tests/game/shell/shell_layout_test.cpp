// The shell's screens fit the screen: at 720x1280 and at a narrower and a
// larger portrait size, every visible text, picture and control of each
// shell scene lies inside the screen and clear of the banner's strip, the
// selection tiles can all be tapped, and the not-enough-coins note at its
// largest stays inside too. Everything is read from the layout (rect
// transforms, sprite and text bounds projected by the camera), not from
// pixels. The banner is taken as shown everywhere, so no screen depends on
// whether one happened to load. The banner's strip comes from the
// renderer's overlay layout, so the test is built with the renderer.
#ifdef SL_WITH_RENDER

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/harness/play.h"
#include "platform/render/ad_overlay.h"
#include "platform/script.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_events.h"
#include "platform/camera/camera.h"
#include "platform/visual/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

struct ScreenSize {
    int width, height;
};
const ScreenSize kSizes[] = {{720, 1280}, {600, 1200}, {1080, 1920}};

std::string sizeText(ScreenSize s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

std::unique_ptr<Play> playAt(const char* scene, ScreenSize size) {
    resetAllClassWide();
    log::clear();
    PlayOptions options;
    options.settings.set("screen.width", std::to_string(size.width));
    options.settings.set("screen.height", std::to_string(size.height));
    return Play::startScene(scene, std::move(options));
}

Rect bannerStrip(ScreenSize size) {
    ads::AdOverlayView view;
    view.bannerVisible = true;
    return render::layoutAdOverlay(view, {float(size.width), float(size.height)}).banner;
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string rectText(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)-(%.0f, %.0f)", r.min.x, r.min.y, r.max.x, r.max.y);
    return buf;
}

// Something drawn on the screen, with the name a failure reports.
struct Placed {
    std::string path;
    Rect rect;
    bool control;  // a press on it does something
};

// The screen rectangle of a sprite: its corners through the transform and
// the main camera.
Rect spriteRect(const SpriteRenderer& r, const Camera& camera) {
    const Vec2 size = r.sprite->worldSize();
    const Vec2 lo{-r.sprite->pivot.x * size.x, -r.sprite->pivot.y * size.y};
    const Vec2 corners[] = {lo, {lo.x + size.x, lo.y}, {lo.x, lo.y + size.y}, lo + size};
    Rect out{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (Vec2 c : corners) {
        Vec3 s = camera.worldToScreenPoint(r.transform().transformPoint({c.x, c.y, 0}));
        out.min = {std::min(out.min.x, s.x), std::min(out.min.y, s.y)};
        out.max = {std::max(out.max.x, s.x), std::max(out.max.y, s.y)};
    }
    return out;
}

// What is drawn, or only what lies under `within` when it is given.
std::vector<Placed> visibleThings(Play& play, const GameObject* within) {
    std::vector<Placed> out;
    const Engine& engine = play.engine();
    auto outside = [within](const Component& c) {
        return within && &c.gameObject() != within &&
               !c.transform().isChildOf(within->transform());
    };
    for (Graphic* g : engine.findObjectsOfType<Graphic>()) {
        if (!g->isActiveAndEnabled() || g->color.a <= 0.01f || outside(*g))
            continue;
        Rect rect = ui::screenRectOf(g->gameObject());
        if (rect.area() <= 0)
            continue;  // popped out (scale 0)
        const bool control = g->gameObject().getComponent<Selectable>() != nullptr;
        out.push_back({g->gameObject().path(), rect, control});
    }
    if (Camera* camera = Camera::main()) {
        for (SpriteRenderer* r : engine.findObjectsOfType<SpriteRenderer>()) {
            if (r->isActiveAndEnabled() && r->sprite && r->color.a > 0.01f && !outside(*r))
                out.push_back({r->gameObject().path(), spriteRect(*r, *camera), false});
        }
    }
    return out;
}

// Each visible thing lies inside the screen and clear of the banner; a
// backdrop covering the whole screen may lie under the banner, and a
// picture parked wholly off screen is not seen. Controls are never parked.
void expectInsideAndClearOfBanner(Play& play, ScreenSize size, const std::string& when,
                                  const GameObject* within = nullptr) {
    const Rect screen{{0, 0}, {float(size.width), float(size.height)}};
    const Rect banner = bannerStrip(size);
    const float slack = 1;  // a pixel of rounding
    for (const Placed& p : visibleThings(play, within)) {
        const bool backdrop = p.rect.min.x <= slack && p.rect.min.y <= slack &&
                              p.rect.max.x >= screen.max.x - slack &&
                              p.rect.max.y >= screen.max.y - slack;
        if (backdrop)
            continue;
        if (!p.control && !overlaps(p.rect, screen))
            continue;
        const bool inside = p.rect.min.x >= -slack && p.rect.min.y >= -slack &&
                            p.rect.max.x <= screen.max.x + slack &&
                            p.rect.max.y <= screen.max.y + slack;
        EXPECT_TRUE(inside) << p.path << " at " << rectText(p.rect) << " leaves the "
                            << sizeText(size) << " screen " << when;
        Rect shrunk{p.rect.min + Vec2{slack, slack}, p.rect.max - Vec2{slack, slack}};
        EXPECT_FALSE(overlaps(shrunk, banner))
            << p.path << " at " << rectText(p.rect) << " lies under the banner "
            << rectText(banner) << " at " << sizeText(size) << " " << when;
    }
}

struct SceneMoment {
    const char* scene;
    double seconds;  // when the screen has settled
};
const SceneMoment kShellScenes[] = {
    {"Startup", 0.5},         {"SplashScreen", 4.5},    {"GDPR Consent", 2},
    {"main_menu_s", 2},       {"selection_scene", 3},   {"SelectionScreen", 2},
};

class ShellLayoutTest : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(ShellLayoutTest, EveryShellSceneKeepsItsTextsAndControlsOnScreenAndClearOfTheBanner) {
    for (const SceneMoment& m : kShellScenes) {
        SCOPED_TRACE(m.scene);
        auto play = playAt(m.scene, GetParam());
        play->seconds(m.seconds);
        if (play->activeScene() != m.scene)
            continue;  // moved on by itself (no start-up advert to wait for)
        expectInsideAndClearOfBanner(*play, GetParam(),
                                     "in " + std::string(m.scene) + " at " +
                                         std::to_string(m.seconds) + " s");
    }
}

TEST_P(ShellLayoutTest, AllFourteenSelectionTilesCanBeTappedAboveTheBanner) {
    auto play = playAt("selection_scene", GetParam());
    play->seconds(3);
    const Rect banner = bannerStrip(GetParam());
    for (int i = 0; i < 14; ++i) {
        const std::string name = "Act" + std::to_string(i);
        GameObject& tile = play->object("Canvas/Grid/" + name);
        const Rect rect = ui::screenRectOf(tile);
        ASSERT_GT(rect.area(), 0) << name;
        EXPECT_GT(rect.min.y, banner.max.y) << name << " reaches under the banner";
        GameObject* hit = ui::raycastAt(rect.center());
        ASSERT_NE(hit, nullptr) << name;
        EXPECT_TRUE(hit == &tile || hit->transform().isChildOf(tile.transform()))
            << name << "'s centre lands on " << hit->path();
    }
}

TEST_P(ShellLayoutTest, TheNotEnoughCoinsNoteStaysOnScreenWhileItGrows) {
    auto play = playAt("selection_scene", GetParam());
    play->prefs().setInt("coin_val", 0);
    play->seconds(3);
    play->click("Act3");  // 1000 coins: the longer note
    for (int frame = 0; frame < 60; ++frame) {  // through the pop's overshoot
        play->frames(1);
        expectInsideAndClearOfBanner(*play, GetParam(),
                                     "while the note grows, frame " + std::to_string(frame));
    }
    EXPECT_NEAR(play->object("NotEnough1000").transform().localScale().x, 1.5f, 0.01f);
}

TEST_P(ShellLayoutTest, TheEndPanelOfEveryActivityFitsTheScreen) {
    auto play = playAt("main_menu_s", GetParam());
    play->seconds(0.5);
    GameObject* panel = instantiateResource("EndPanel");
    ASSERT_NE(panel, nullptr);
    panel->setActive(true);
    play->seconds(0.5);
    expectInsideAndClearOfBanner(*play, GetParam(), "on the end panel", panel);
}

INSTANTIATE_TEST_SUITE_P(PortraitSizes, ShellLayoutTest, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return sizeText(info.param); });

}  // namespace
}  // namespace sl::test

#endif  // SL_WITH_RENDER
