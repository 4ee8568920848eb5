// Window events as the game's input device sees them.
#ifdef SL_WITH_RENDER

#include "platform/render/window_input.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace sl::render {
namespace {

using Kind = DeviceEvent::Kind;

// Feeds hand-built SDL events to a WindowInput and checks what it puts into the device queue and
// the requests, without opening a window. The helpers share one geometry, device and requests, so
// events collect in order until a test clears the device. Clearing the device does not reset the
// WindowInput, which remembers held buttons, pins, touch fingers and taken presses from one event
// to the next.
class WindowInputTest : public ::testing::Test {
protected:
    // A 1280x1280 window showing the 720x1280 game between x 280 and 1000.
    void SetUp() override {
        geometry.windowWidth = 1280;
        geometry.windowHeight = 1280;
        // Both heights are 1280, so the scale is 1 and each side bar is (1280 - 720) / 2 = 280
        // wide. Game x is window x - 280 and game y is 1280 - window y: window (640, 320) is game
        // (360, 960).
        geometry.view = letterbox(1280, 1280, 720, 1280);
    }

    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position has to go into the member that belongs to the
        // event type; a motion ignores the button argument.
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
        // The modifier field stays 0, so a held Ctrl shows only through its own press and release
        // events.
        e.key.keysym.sym = code;
        e.key.repeat = repeat ? 1 : 0;
        input.handle(e, geometry, device, requests);
    }
    // SDL gives touch positions as fractions of the window, not pixels: (0.5, 0.25) is window
    // pixel (640, 320) here.
    void touch(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.handle(e, geometry, device, requests);
    }
    // Ctrl goes down before the button and up after it, so it is held for the whole press. The
    // motion is sent even when both points are equal, so a click without a drag still yields a
    // Move for it.
    void ctrlClick(int downX, int downY, int upX, int upY) {
        key(SDL_KEYDOWN, SDLK_LCTRL);
        mouse(SDL_MOUSEBUTTONDOWN, downX, downY);
        mouse(SDL_MOUSEMOTION, upX, upY);
        mouse(SDL_MOUSEBUTTONUP, upX, upY);
        key(SDL_KEYUP, SDLK_LCTRL);
    }
    // "Down 1", "Move 1", "Up 1" for every finger event, in order.
    std::vector<std::string> fingerEvents() const {
        std::vector<std::string> out;
        for (const DeviceEvent& e : const_cast<InputDevice&>(device).queue()) {
            const char* what = e.kind == Kind::FingerDown ? "Down"
                               : e.kind == Kind::FingerMove ? "Move"
                               : e.kind == Kind::FingerUp   ? "Up"
                               : e.kind == Kind::FingerCancel ? "Cancel"
                                                            : nullptr;
            // Mouse and key events leave the name null and are skipped, so tests can compare the
            // finger events alone.
            if (what)
                out.push_back(std::string(what) + " " + std::to_string(e.id));
        }
        return out;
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
    // A press gives three events, a motion two and a release three. The MouseMove ahead of each
    // button event puts the pointer in place before the button changes.
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::MouseMove, Kind::MouseDown, Kind::FingerDown,
                                          Kind::MouseMove, Kind::FingerMove, Kind::MouseMove,
                                          Kind::MouseUp, Kind::FingerUp}));
    // Index 2 is the FingerDown, after the MouseMove and MouseDown of the same press.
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
    // The game's ids differ from SDL's, where middle is 2 and right is 3: here right is 1 and
    // middle is 2. The list is right down, right up, middle down.
    EXPECT_EQ(buttons, (std::vector<int>{1, 1, 2}));
}

TEST_F(WindowInputTest, BackKeysArePressedForOneFramePerPhysicalPress) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    };
    for (Case c : {Case{SDLK_ESCAPE, "Escape"}, Case{SDLK_BACKSPACE, "Backspace"}}) {
        // Only the queue starts afresh for the second key, so the first key's release must have
        // left the input ready for a new press.
        device.clear();
        key(SDL_KEYDOWN, c.key);
        key(SDL_KEYDOWN, c.key, true);  // auto-repeat adds nothing
        key(SDL_KEYUP, c.key);
        ASSERT_EQ(device.queue().size(), 2u) << c.name;
        EXPECT_EQ(device.queue()[0].kind, Kind::KeyDown);
        // Backspace arrives as Escape too, so the game has one back key to look for.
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
    // Page keys add up until the requests are read: 1 + 1 - 1 = 1.
    EXPECT_EQ(requests.overlayStep, 1);
    EXPECT_FALSE(requests.quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.handle(quit, geometry, device, requests);
    EXPECT_TRUE(requests.quit);
}

TEST_F(WindowInputTest, APressTakenByTheOverlayNeverReachesTheGame) {
    // The filter gets game pixels with y up: window y 100 is game y 1180 and is taken, window y
    // 1200 is game y 80 and passes.
    input.setPressFilter([](Vec2 p) { return p.y > 640; });  // the top half is taken
    mouse(SDL_MOUSEBUTTONDOWN, 640, 100);
    // Lifted outside the taken half on purpose: the press decides, or the game would see a release
    // without its press.
    mouse(SDL_MOUSEBUTTONUP, 640, 1200);
    EXPECT_TRUE(device.empty()) << "the release of a taken press is taken too";
    // Shows that the taking ended with that release and does not swallow the next press.
    mouse(SDL_MOUSEBUTTONDOWN, 640, 1200);
    mouse(SDL_MOUSEBUTTONUP, 640, 1200);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::MouseMove, Kind::MouseDown, Kind::FingerDown,
                                          Kind::MouseMove, Kind::MouseUp, Kind::FingerUp}));
}

TEST_F(WindowInputTest, LosingFocusCancelsWhatIsHeld) {
    mouse(SDL_MOUSEBUTTONDOWN, 640, 640);
    // Drops the events of the press, so what follows comes from losing focus alone.
    device.clear();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.handle(focus, geometry, device, requests);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::FingerCancel, Kind::MouseCancel}))
        << "cancelled, so the button held gets no click";
    // The hold has to end here although no button release event came.
    EXPECT_FALSE(input.fingerHeld());
}

TEST_F(WindowInputTest, LettersAreHeldKeysWithTheirOwnCodes) {
    key(SDL_KEYDOWN, SDLK_a);
    key(SDL_KEYDOWN, SDLK_a, true);
    key(SDL_KEYUP, SDLK_a);
    key(SDL_KEYDOWN, SDLK_z);
    // Four key events leave three, A down, A up and Z down, since the auto-repeat is dropped.
    ASSERT_EQ(device.queue().size(), 3u);
    EXPECT_EQ(device.queue()[0].key, KeyCode::A);
    EXPECT_EQ(device.queue()[1].kind, Kind::KeyUp);
    EXPECT_EQ(device.queue()[2].key, KeyCode::Z);
    EXPECT_EQ(keyCodeName(KeyCode::Q), "Q");
}

TEST_F(WindowInputTest, CtrlPressesPinFingersWhereTheButtonLiftsAndLiftThemFromTheirRings) {
    ctrlClick(640, 640, 700, 640);  // dragged 60 window pixels right, then let go
    ctrlClick(500, 300, 500, 300);
    // Each pin gives a Down, a Move for the motion and a Move for the release point. No Up
    // follows, because the finger stays down as a pin.
    EXPECT_EQ(fingerEvents(), (std::vector<std::string>{"Down 1", "Move 1", "Move 1", "Down 2",
                                                        "Move 2", "Move 2"}));
    for (const DeviceEvent& e : device.queue())
        EXPECT_NE(e.kind, Kind::MouseDown) << "a pin is a finger, not the mouse button";
    ASSERT_EQ(input.pins().size(), 2u);
    // Window x 700 - 280 = 420, where the button was released, not 360, where it was pressed.
    EXPECT_NEAR(input.pins()[0].position.x, 420, 0.5f) << "pinned where the button lifted";
    EXPECT_FALSE(input.pins()[0].following);

    device.clear();
    mouse(SDL_MOUSEMOTION, 900, 900);
    EXPECT_TRUE(fingerEvents().empty()) << "pins stay put when the pointer moves on";
    // This is 5 pixels right of and 5 below the pin at window (700, 640), about 7 away, which
    // still counts as its ring. The press lifts that finger, and the motion and release that
    // follow add no finger events.
    ctrlClick(705, 645, 705, 645);  // on the first pin's ring
    EXPECT_EQ(fingerEvents(), (std::vector<std::string>{"Up 1"}));
    ASSERT_EQ(input.pins().size(), 1u);
    EXPECT_EQ(input.pins()[0].id, 2);

    device.clear();
    // Finger 2 is still pinned, so the new pin gets 1.
    ctrlClick(400, 1000, 400, 1000);
    EXPECT_EQ(fingerEvents(), (std::vector<std::string>{"Down 1", "Move 1", "Move 1"}))
        << "the freed id is used again";
    device.clear();
    // The plain left button is finger 0, which is why pins count from 1.
    mouse(SDL_MOUSEBUTTONDOWN, 640, 640);
    EXPECT_EQ(fingerEvents(), (std::vector<std::string>{"Down 0"})) << "a plain press beside pins";
}

TEST_F(WindowInputTest, TouchFingersGetTheirOwnIdsAndLosingFocusLiftsEveryFinger) {
    touch(SDL_FINGERDOWN, 98765, 0.5f, 0.5f);
    touch(SDL_FINGERDOWN, 12, 0.5f, 0.25f);
    touch(SDL_FINGERMOTION, 98765, 0.55f, 0.5f);
    touch(SDL_FINGERUP, 12, 0.5f, 0.25f);
    touch(SDL_FINGERDOWN, 13, 0.5f, 0.25f);
    // SDL's own ids are replaced by small ones from 10 up, clear of the mouse's 0 and the pins
    // seen here: 98765 becomes 10 and 12 becomes 11. A release sends a last Move before its Up,
    // and finger 13 then takes over the freed 11.
    EXPECT_EQ(fingerEvents(), (std::vector<std::string>{"Down 10", "Down 11", "Move 10", "Move 11",
                                                        "Up 11", "Down 11"}));
    // Index 1 is the second finger's Down, so the first touch put no mouse event in between. Its
    // height is 1280 - 0.25 * 1280 = 960.
    EXPECT_NEAR(device.queue()[1].value.y, 960, 0.5f) << "a quarter from the top, y up";

    // Adds pin 1 beside the touch fingers 10 and 11, so that both sorts are down when the focus
    // goes.
    ctrlClick(640, 640, 640, 640);
    device.clear();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.handle(focus, geometry, device, requests);
    std::vector<std::string> lifted = fingerEvents();
    // Sorted because the order in which fingers are cancelled does not matter here; as text,
    // "Cancel 1" comes before "Cancel 10".
    std::sort(lifted.begin(), lifted.end());
    EXPECT_EQ(lifted, (std::vector<std::string>{"Cancel 1", "Cancel 10", "Cancel 11"}));
    EXPECT_TRUE(input.pins().empty());
}

}  // namespace
}  // namespace sl::render

#endif  // SL_WITH_RENDER
