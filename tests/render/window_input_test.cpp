// Window events as the game's input device sees them.
#ifdef SL_WITH_RENDER

#include "platform/render/window_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace sl::render {
namespace {

using Kind = DeviceEvent::Kind;

class WindowInputTest : public ::testing::Test {
protected:
    // A 1280x1280 window showing the 720x1280 game between x 280 and 1000.
    void SetUp() override {
        geometry.windowWidth = 1280;
        geometry.windowHeight = 1280;
        geometry.view = letterbox(1280, 1280, 720, 1280);
    }

    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
        }
        input.handle(e, geometry, device, requests);
    }
    void key(Uint32 type, SDL_Keycode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat ? 1 : 0;
        input.handle(e, geometry, device, requests);
    }
    std::vector<Kind> kinds() const {
        std::vector<Kind> out;
        for (const DeviceEvent& e : const_cast<InputDevice&>(device).queue())
            out.push_back(e.kind);
        return out;
    }

    WindowGeometry geometry;
    WindowInput input;
    InputDevice device;
    WindowRequests requests;
};

TEST_F(WindowInputTest, TheLeftButtonIsTheMouseAndFingerZeroInGamePixels) {
    mouse(SDL_MOUSEBUTTONDOWN, 640, 320);
    mouse(SDL_MOUSEMOTION, 700, 320);
    mouse(SDL_MOUSEBUTTONUP, 700, 320);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::MouseMove, Kind::MouseDown, Kind::FingerDown,
                                          Kind::MouseMove, Kind::FingerMove, Kind::MouseMove,
                                          Kind::MouseUp, Kind::FingerUp}));
    const DeviceEvent& down = device.queue()[2];
    EXPECT_EQ(down.id, 0);
    EXPECT_NEAR(down.value.x, 360, 0.5f);  // the centre column of the game
    EXPECT_NEAR(down.value.y, 960, 0.5f);  // a quarter from the top, y up
}

TEST_F(WindowInputTest, RightAndMiddleButtonsAreMouseButtonsOnly) {
    mouse(SDL_MOUSEBUTTONDOWN, 640, 640, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONUP, 640, 640, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONDOWN, 640, 640, SDL_BUTTON_MIDDLE);
    std::vector<int> buttons;
    for (const DeviceEvent& e : device.queue()) {
        EXPECT_NE(e.kind, Kind::FingerDown);
        if (e.kind == Kind::MouseDown || e.kind == Kind::MouseUp)
            buttons.push_back(e.id);
    }
    EXPECT_EQ(buttons, (std::vector<int>{1, 1, 2}));
}

TEST_F(WindowInputTest, BackKeysArePressedForOneFramePerPhysicalPress) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    };
    for (Case c : {Case{SDLK_ESCAPE, "Escape"}, Case{SDLK_BACKSPACE, "Backspace"}}) {
        device.clear();
        key(SDL_KEYDOWN, c.key);
        key(SDL_KEYDOWN, c.key, true);  // auto-repeat adds nothing
        key(SDL_KEYUP, c.key);
        ASSERT_EQ(device.queue().size(), 2u) << c.name;
        EXPECT_EQ(device.queue()[0].kind, Kind::KeyDown);
        EXPECT_EQ(device.queue()[0].key, KeyCode::Escape) << c.name;
        EXPECT_EQ(device.queue()[1].kind, Kind::KeyUp);
    }
}

TEST_F(WindowInputTest, OverlayKeysAndClosingAreRequestsNotGameInput) {
    key(SDL_KEYDOWN, SDLK_F1);
    key(SDL_KEYDOWN, SDLK_PAGEDOWN);
    key(SDL_KEYDOWN, SDLK_PAGEDOWN);
    key(SDL_KEYDOWN, SDLK_PAGEUP);
    EXPECT_TRUE(device.empty());
    EXPECT_TRUE(requests.toggleOverlay);
    EXPECT_EQ(requests.overlayStep, 1);
    EXPECT_FALSE(requests.quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.handle(quit, geometry, device, requests);
    EXPECT_TRUE(requests.quit);
}

TEST_F(WindowInputTest, APressTakenByTheOverlayNeverReachesTheGame) {
    input.setPressFilter([](Vec2 p) { return p.y > 640; });  // the top half is taken
    mouse(SDL_MOUSEBUTTONDOWN, 640, 100);
    mouse(SDL_MOUSEBUTTONUP, 640, 1200);
    EXPECT_TRUE(device.empty()) << "the release of a taken press is taken too";
    mouse(SDL_MOUSEBUTTONDOWN, 640, 1200);
    mouse(SDL_MOUSEBUTTONUP, 640, 1200);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::MouseMove, Kind::MouseDown, Kind::FingerDown,
                                          Kind::MouseMove, Kind::MouseUp, Kind::FingerUp}));
}

TEST_F(WindowInputTest, LosingFocusLiftsWhatIsHeld) {
    mouse(SDL_MOUSEBUTTONDOWN, 640, 640);
    device.clear();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.handle(focus, geometry, device, requests);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::FingerUp, Kind::MouseUp}));
    EXPECT_FALSE(input.fingerHeld());
}

}  // namespace
}  // namespace sl::render

#endif  // SL_WITH_RENDER
