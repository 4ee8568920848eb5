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
// - Losing focus lifts whatever was held, so nothing stays stuck down.
#pragma once

#include <functional>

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

class WindowInput {
public:
    // Returns true when something above the game (the advert overlay) took
    // a press at this screen point.
    using PressFilter = std::function<bool(Vec2 screenPoint)>;

    void setPressFilter(PressFilter filter) { pressFilter_ = std::move(filter); }
    void handle(const SDL_Event& event, const WindowGeometry& geometry, InputDevice& device,
                WindowRequests& requests);

    bool fingerHeld() const { return fingerHeld_; }
    Vec2 lastPoint() const { return lastPoint_; }

private:
    Vec2 toScreen(const WindowGeometry& g, int x, int y);
    void liftAll(InputDevice& device);

    PressFilter pressFilter_;
    bool fingerHeld_ = false;
    bool swallowedPress_ = false;
    bool buttonHeld_[3] = {false, false, false};
    Vec2 lastPoint_;
};

}  // namespace sl::render
