// Turns window events into the game's input device events.
//
// - The left mouse button is finger 0 as well as mouse button 0, so the
//   game sees a touch where a phone would have one; right and middle are
//   mouse buttons 1 and 2. Positions go through the letterbox mapping into
//   game screen pixels (bottom-left origin); a press on the black bars lands
//   on the nearest edge of the screen.
// - Escape and Backspace are the phone's back key (KeyCode::Escape). Each
//   physical press is reported held for exactly one frame, then released,
//   whatever the key's auto-repeat does: the game reacts to presses of the
//   back key, never to how long it is held. Return, Space, Tab and the arrows
//   report as held for as long as they are down; Menu maps to KeyCode::Menu.
// - F1 toggles the developer overlay; Page Up and Page Down move its
//   selection. These keys are not passed to the game.
// - A press that the advert overlay takes (see ad_overlay.h) never reaches
//   the game, nor does its release.
// - Presses and releases of the left button also go to the pointer
//   listener, which hands them to the UI (ui::pointerDown / pointerUp).
// - The letters A to Z report as held for as long as they are down.
// - Touch-screen fingers are fingers of their own, with ids from 10 up (the
//   device's ids are large and reused), so several can be down at once.
//   SDL's mouse events synthesised from touches are ignored.
// - Pinned fingers, to try several fingers with one mouse: a left press
//   with Ctrl held puts down a finger with a free id from 1 to 4 (no mouse
//   button), which follows the pointer while the button is held and stays
//   down where the button lifts. A Ctrl press on a pin's ring lifts that
//   pin. With all four pins down a Ctrl press does nothing. A pin is a
//   finger like any other: if it landed first it is the primary pointer.
//   The window draws each pin as a ring (pins()); screenshots never show
//   them.
// - Losing focus cancels whatever was held (pins and touches too), so
//   nothing stays stuck down: a cancelled finger lifts off the slime as any
//   finger does, but a button held under it is let go without a click, as
//   when a finger slides off the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include <SDL2/SDL_events.h>

#include "platform/input/input_device.h"
#include "platform/render/letterbox.h"

namespace sl::render {

struct WindowGeometry {
    int windowWidth = 720;  // in the units of event coordinates
    int windowHeight = 1280;
    int gameWidth = 720;
    int gameHeight = 1280;
    PixelRect view{0, 0, 720, 1280};  // the letterboxed view, same units
};

struct WindowRequests {
    bool quit = false;
    bool toggleOverlay = false;
    int overlayStep = 0;
    bool resized = false;
};

// A finger left down by a Ctrl press, in game screen pixels.
struct PinnedFinger {
    int id = 0;
    Vec2 position;
    bool following = false;  // the button that placed it is still held
};

class WindowInput {
public:
    static constexpr int kFirstPinId = 1;
    static constexpr int kPinCount = 4;
    static constexpr int kFirstTouchId = 10;
    // How near a Ctrl press must be to a pin, in game pixels, to lift it.
    static constexpr float kPinRingRadius = 36;

    // Returns true when something above the game (the advert overlay) took
    // a press at this screen point.
    using PressFilter = std::function<bool(Vec2 screenPoint)>;

    void setPressFilter(PressFilter filter) { pressFilter_ = std::move(filter); }
    void handle(const SDL_Event& event, const WindowGeometry& geometry, InputDevice& device,
                WindowRequests& requests);

    bool fingerHeld() const { return fingerHeld_; }
    Vec2 lastPoint() const { return lastPoint_; }
    const std::vector<PinnedFinger>& pins() const { return pins_; }

private:
    Vec2 toScreen(const WindowGeometry& g, int x, int y);
    Vec2 touchToScreen(const WindowGeometry& g, float x, float y);
    void cancelAll(InputDevice& device);
    void handleButton(const SDL_MouseButtonEvent& e, const WindowGeometry& g, InputDevice& device);
    // A Ctrl press: lifts the pin under the point or puts a new one down.
    void ctrlPress(Vec2 p, InputDevice& device);
    void handleTouch(const SDL_TouchFingerEvent& e, const WindowGeometry& g, InputDevice& device);

    PressFilter pressFilter_;
    bool fingerHeld_ = false;
    bool swallowedPress_ = false;
    bool buttonHeld_[3] = {false, false, false};
    bool ctrlHeld_ = false;
    bool swallowedCtrlPress_ = false;  // the release of a Ctrl press that lifted a pin
    Vec2 lastPoint_;
    std::vector<PinnedFinger> pins_;
    std::map<int64_t, int> touchIds_;  // the device's finger id to ours

};

}  // namespace sl::render
