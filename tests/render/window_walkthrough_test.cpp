// A newcomer's first launch in the real window under Xvfb: the splash plays
// on its own, then the mouse accepts the advert consent dialog, presses
// "Let's play!", the main menu's play button, a locked activity on the
// selection screen and its purchase confirmation. The run ends cleanly and
// the saved progress shows the purchase.
//
// Where to click is worked out, not written down: each screen is played
// headless in this process the way the window will show it, the UI layout
// (and the advert overlay's layout) gives the control's centre in game
// pixels, and the letterbox of the window's real size maps that into the
// window. The window is smaller than the game's screen, so the mapping is
// exercised. The app's progress lines ("Showing scene ...", "Advert
// simulator: ...") say when each screen is up; waits poll them against one
// deadline, so the test never hangs. Skips (saying why) when Xvfb or xdotool
// is missing; scripts/install-deps.sh installs both.
#ifdef SL_WITH_RENDER

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/ads/ads_system.h"
#include "platform/harness/play.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/ad_overlay.h"
#include "platform/render/letterbox.h"
#include "platform/ui/ui_events.h"
#include "tests/render/window_session.h"
#include "tests/support/engine_fixture.h"

namespace sl::render {
namespace {

using namespace sl::render::test;
using Clock = std::chrono::steady_clock;

constexpr int kGameWidth = 720;
constexpr int kGameHeight = 1280;
constexpr int kCoins = 500;  // what activity 3 costs

// Where a newcomer clicks, in game screen pixels (origin bottom left, y up).
struct ClickPlan {
    Vec2 acceptConsent;
    Vec2 letsPlay;
    Vec2 menuPlay;
    Vec2 lockedActivity;   // activity 3, 500 coins
    Vec2 confirmPurchase;  // "Yes" on its confirmation
};

std::unique_ptr<Play> playScene(const char* scene) {
    resetAllClassWide();
    PlayOptions options;
    options.settings.set("screen.width", std::to_string(kGameWidth));
    options.settings.set("screen.height", std::to_string(kGameHeight));
    return Play::startScene(scene, std::move(options));
}

// The centre of a live control's rect, failing when it is missing or has no
// area (not popped in yet), since a click there would land on something
// else. Straight from the UI layer, as the harness's aiming does.
void centreOf(Play& play, const char* control, Vec2& out) {
    GameObject* object = play.find(control);
    ASSERT_NE(object, nullptr) << control << " is not on screen in " << play.activeScene();
    Rect rect = ui::screenRectOf(*object);
    ASSERT_GT(rect.area(), 0) << control << " has no area yet";
    out = rect.center();
}

// Plays each screen headless for as long as the walk-through lets it run
// before clicking, and reads the controls' centres.
void planClicks(ClickPlan& plan) {
    {
        auto play = playScene("GDPR Consent");
        play->seconds(0.5);
        ads::SimulatedAdScreen* screen = play->engine().system<ads::AdsSystem>()->simulatedScreen();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->view().consentDialogVisible) << "the consent dialog opens at once";
        AdOverlayLayout layout =
            layoutAdOverlay(screen->view(), {float(kGameWidth), float(kGameHeight)});
        bool found = false;
        for (const AdOverlayButton& button : layout.buttons) {
            if (button.action == AdButton::AcceptConsent) {
                plan.acceptConsent = button.rect.center();
                found = true;
            }
        }
        ASSERT_TRUE(found) << "the consent dialog has an Accept button";
        ASSERT_NO_FATAL_FAILURE(centreOf(*play, "LetsPlay", plan.letsPlay));
    }
    {
        auto play = playScene("main_menu_s");
        play->seconds(1);
        ASSERT_NO_FATAL_FAILURE(centreOf(*play, "PlayButton", plan.menuPlay));
    }
    {
        auto play = playScene("selection_scene");
        play->prefs().setInt("coin_val", kCoins);
        play->seconds(3);  // the first four buttons pop in
        ASSERT_NO_FATAL_FAILURE(centreOf(*play, "Act2", plan.lockedActivity));
        ASSERT_TRUE(ui::clickAt(plan.lockedActivity)) << "Act2 takes a click";
        play->seconds(1.5);  // the confirmation pops in
        ASSERT_NO_FATAL_FAILURE(centreOf(*play, "Buy500/Yes", plan.confirmPurchase));
    }
}

// Where a game screen point shows in the window: the inverse of the
// window's own pointer mapping (windowToScreen), through the letterbox.
Vec2 windowPointOf(Vec2 screen, const PixelRect& view, int windowHeight) {
    float x = view.x + screen.x / kGameWidth * view.width;
    float fromBottom = view.y + screen.y / kGameHeight * view.height;
    return {x, windowHeight - fromBottom};
}

// An integer preference read while the game may be writing the file:
// read-only, waiting out a write in progress. nullopt when not there yet.
std::optional<int> readIntPreference(const std::filesystem::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 500);
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &query, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(query, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(query) == SQLITE_ROW)
                value = sqlite3_column_int(query, 0);
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return value;
}

class Walkthrough {
public:
    Walkthrough(const VirtualDisplay& display, const FoundWindow& window, std::filesystem::path log,
                Clock::time_point deadline)
        : display_(display),
          window_(window),
          view_(letterbox(window.width, window.height, kGameWidth, kGameHeight)),
          log_(std::move(log)),
          deadline_(deadline) {}

    void click(Vec2 screen, const char* what) {
        Vec2 at = windowPointOf(screen, view_, window_.height);
        int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
        // The window maps the pixel back to (almost) the same game point.
        Vec2 back;
        EXPECT_TRUE(windowToScreen(view_, window_.height, kGameWidth, kGameHeight,
                                   {float(x), float(y)}, back))
            << what;
        float pixel = float(kGameWidth) / view_.width;
        EXPECT_NEAR(back.x, screen.x, pixel) << what;
        EXPECT_NEAR(back.y, screen.y, pixel) << what;
        ProcessResult r = clickInWindow(display_, window_, x, y);
        EXPECT_EQ(r.exitCode, 0) << what << ": " << r.output;
    }

    ::testing::AssertionResult logShows(const std::string& line) {
        if (waitForText(log_, line, remaining()))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the game never logged \"" << line << "\"; its log:\n"
               << readWholeFile(log_);
    }

    ::testing::AssertionResult preferenceBecomes(const std::filesystem::path& file, const char* key,
                                                 int wanted) {
        std::optional<int> value;
        while (Clock::now() < deadline_) {
            value = readIntPreference(file, key);
            if (value == wanted)
                return ::testing::AssertionSuccess();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return ::testing::AssertionFailure()
               << key << " never became " << wanted << " (it is "
               << (value ? std::to_string(*value) : "unset") << "); the game's log:\n"
               << readWholeFile(log_);
    }

    // Lets an animation of the game run its course (the window runs in real
    // time); never past the deadline.
    void settle(double seconds) {
        auto until =
            std::min(Clock::now() + std::chrono::milliseconds(long(seconds * 1000)), deadline_);
        std::this_thread::sleep_until(until);
    }

    std::chrono::milliseconds remaining() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::max(deadline_ - Clock::now(), Clock::duration::zero()));
    }

private:
    const VirtualDisplay& display_;
    const FoundWindow& window_;
    PixelRect view_;
    std::filesystem::path log_;
    Clock::time_point deadline_;
};

TEST(WindowWalkthrough, ANewcomerClicksFromTheSplashToBuyingAnActivity) {
    if (!installed("Xvfb") || !installed("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are needed for the window walk-through; "
                        "scripts/install-deps.sh installs them";
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(55);
    ClickPlan plan;
    ASSERT_NO_FATAL_FAILURE(planClicks(plan));

    // A first launch with coins to spend: a fresh data folder whose only
    // saved value is the balance.
    std::filesystem::path dir = sl::test::makeTempDir("walkthrough");
    std::filesystem::path data = dir / "data";
    openSqlitePreferenceStore(data)->setInt("coin_val", kCoins);
    const std::filesystem::path prefsFile = data / "prefs.sqlite";

    // A display smaller than the game's screen: the window opens shrunk.
    VirtualDisplay display(800, 900, dir);
    ASSERT_TRUE(display.ready()) << "Xvfb did not start: " << readWholeFile(dir / "xvfb.log");
    std::filesystem::path log = dir / "run.log";
    ChildProcess game("env DISPLAY=" + display.name() + " SDL_AUDIODRIVER=dummy " + squishlab() +
                      " --window " + std::to_string(kGameWidth) + "x" +
                      std::to_string(kGameHeight) + " --data-dir " + data.string() +
                      " --seconds 60 > " + log.string() + " 2>&1");
    FoundWindow window = findWindow(display, "Squishlab");
    ASSERT_TRUE(window.problem.empty()) << window.problem;
    EXPECT_LT(window.height, kGameHeight) << "the window is shrunk to fit the display";
    Walkthrough walk(display, window, log, deadline);

    ASSERT_TRUE(walk.logShows("Showing scene \"SplashScreen\""));
    ASSERT_TRUE(walk.logShows("Showing scene \"GDPR Consent\""));
    ASSERT_TRUE(walk.logShows("Advert simulator: consent dialog shown"));
    walk.click(plan.acceptConsent, "Accept on the consent dialog");
    ASSERT_TRUE(walk.logShows("Advert simulator: consent dialog closed"));

    walk.click(plan.letsPlay, "Let's play!");
    ASSERT_TRUE(walk.logShows("Showing scene \"main_menu_s\""));
    walk.settle(1);
    walk.click(plan.menuPlay, "the main menu's play button");
    ASSERT_TRUE(walk.logShows("Showing scene \"selection_scene\""));

    walk.settle(3);
    walk.click(plan.lockedActivity, "the 500-coin activity");
    walk.settle(1.5);
    walk.click(plan.confirmPurchase, "Yes on the purchase confirmation");
    ASSERT_TRUE(walk.preferenceBecomes(prefsFile, "unlock3", 1));
    // The loading overlay's bar fills, then an interstitial is asked for.
    ASSERT_TRUE(walk.preferenceBecomes(prefsFile, "AdsCount", 1));

    // SIGTERM reaches SDL as a quit request: the game ends at the frame's end.
    game.signal(SIGTERM);
    int status = game.wait(walk.remaining() + std::chrono::seconds(5));
    std::string output = readWholeFile(log);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("video driver x11"), std::string::npos) << output;

    std::unique_ptr<PreferenceStore> saved = openSqlitePreferenceStore(data);
    EXPECT_EQ(saved->getInt("coin_val"), 0) << "the purchase spent the coins";
    EXPECT_EQ(saved->getInt("unlock3"), 1);
    EXPECT_EQ(saved->getInt("GDPR"), 1) << "consent was recorded";
    EXPECT_EQ(saved->getInt("scene_val"), 1) << "play was pressed on the main menu";
    EXPECT_EQ(saved->getInt("rateValn"), 1) << "the selection screen opened once";
    saved.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sl::render

#endif  // SL_WITH_RENDER
