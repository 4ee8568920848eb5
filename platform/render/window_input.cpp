/*
 * Translates SDL events into calls on the game's input device, plus requests for the window
 * itself. Mouse buttons and touches go from handle to their own handlers, which map the point to
 * game pixels before deciding who gets it. The held flags, pins and touch ids record what the
 * device was told is down, so a mouse or touch release is passed on only when its press was. A
 * left press taken elsewhere sets a swallowed flag that consumes the matching release.
 */
#include "platform/render/window_input.h"

#include <optional>

namespace sl::render {

namespace {

// Maps the keys that are reported down for as long as they are held; nullopt means the key is not
// passed on.
std::optional<KeyCode> heldKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return KeyCode::Menu;
        default:
            // SDL's letter keycodes are the lowercase ASCII codes, so the cast to char keeps the
            // value.
            if (key >= SDLK_a && key <= SDLK_z) {
                KeyCode letter;
                if (letterKey(static_cast<char>(key), letter))
                    return letter;
            }
            return std::nullopt;
    }
}

}  // namespace

// Also remembers the point, so lastPoint() follows the mouse; touches leave it alone.
Vec2 WindowInput::toScreen(const WindowGeometry& g, int x, int y) {
    Vec2 p;
    windowToScreen(g.view, g.windowHeight, g.gameWidth, g.gameHeight,
                   {static_cast<float>(x), static_cast<float>(y)}, p);
    lastPoint_ = p;
    return p;
}

Vec2 WindowInput::touchToScreen(const WindowGeometry& g, float x, float y) {
    // Touch coordinates are 0..1 across the window.
    Vec2 p;
    // In a window 720 wide, x = 0.5 becomes 360 before the letterbox mapping.
    windowToScreen(g.view, g.windowHeight, g.gameWidth, g.gameHeight,
                   {x * static_cast<float>(g.windowWidth), y * static_cast<float>(g.windowHeight)},
                   p);
    return p;
}

// Cancels by the recorded state, then clears it. A button let go after this finds buttonHeld_
// already false and is dropped in handleButton, and a touch that lifts later finds no id.
void WindowInput::cancelAll(InputDevice& device) {
    if (fingerHeld_)
        device.fingerCancel(0);
    fingerHeld_ = false;
    for (int b = 0; b < 3; ++b) {
        if (buttonHeld_[b])
            device.mouseCancel(b);
        buttonHeld_[b] = false;
    }
    for (const PinnedFinger& pin : pins_)
        device.fingerCancel(pin.id);
    pins_.clear();
    for (const auto& [deviceId, id] : touchIds_)
        device.fingerCancel(id);
    touchIds_.clear();
    swallowedPress_ = false;
    swallowedCtrlPress_ = false;
    // The Ctrl release may go to another window, so it is not waited for.
    ctrlHeld_ = false;
}

// Lifting is tried before placing, and the oldest pin within reach wins. With a pin at (100, 100),
// a press at (120, 129) is about 35.2 away and lifts it; one at (120, 130) is about 36.1 away and
// puts down a new finger.
void WindowInput::ctrlPress(Vec2 p, InputDevice& device) {
    for (auto it = pins_.begin(); it != pins_.end(); ++it) {
        if (distance(Vec3{it->position.x, it->position.y, 0}, Vec3{p.x, p.y, 0}) <=
            kPinRingRadius) {
            device.fingerUp(it->id);
            pins_.erase(it);
            swallowedCtrlPress_ = true;
            return;
        }
    }
    // Takes the lowest free id: with pins 1 and 3 down, the new one is 2.
    for (int id = kFirstPinId; id < kFirstPinId + kPinCount; ++id) {
        bool taken = false;
        for (const PinnedFinger& pin : pins_)
            taken = taken || pin.id == id;
        if (!taken) {
            pins_.push_back({id, p, true});
            device.fingerDown(id, p);
            return;
        }
    }
    swallowedCtrlPress_ = true;  // all pins are down
}

// The order of the tests matters. The press filter comes first, then the releases whose press
// never set buttonHeld_ (filtered, pin lifted, pin placed), then new Ctrl presses, and last the
// plain button.
void WindowInput::handleButton(const SDL_MouseButtonEvent& e, const WindowGeometry& g,
                               InputDevice& device) {
    int button = e.button == SDL_BUTTON_LEFT     ? 0
                 : e.button == SDL_BUTTON_RIGHT  ? 1
                 : e.button == SDL_BUTTON_MIDDLE ? 2
                                                 : -1;
    if (button < 0)
        return;
    Vec2 p = toScreen(g, e.x, e.y);
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    if (button == 0 && down && pressFilter_ && pressFilter_(p)) {
        swallowedPress_ = true;
        return;
    }
    if (button == 0 && !down && swallowedPress_) {
        swallowedPress_ = false;
        return;
    }
    if (button == 0 && !down && swallowedCtrlPress_) {
        swallowedCtrlPress_ = false;
        return;
    }
    if (button == 0 && !down) {
        // The press that placed this pin did not set buttonHeld_, so its release has to be dealt
        // with here; the test further down would drop it and the pin would go on following.
        for (PinnedFinger& pin : pins_) {
            if (pin.following) {
                pin.following = false;  // stays down where the button lifted
                pin.position = p;
                device.fingerMove(pin.id, p);
                return;
            }
        }
    }
    if (button == 0 && down && ctrlHeld_ && !buttonHeld_[0]) {
        ctrlPress(p, device);
        return;
    }
    // Drops a repeated press, and a release whose press was cancelled or never came.
    if (down == buttonHeld_[button])
        return;
    buttonHeld_[button] = down;
    // The pointer moves first so that the button changes at this point, even if no motion event
    // came before.
    device.mouseMove(p);
    if (down)
        device.mouseDown(button);
    else
        device.mouseUp(button);
    if (button == 0) {
        if (down)
            device.fingerDown(0, p);
        else
            device.fingerUp(0);
        fingerHeld_ = down;
    }
}

void WindowInput::handleTouch(const SDL_TouchFingerEvent& e, const WindowGeometry& g,
                              InputDevice& device) {
    const int64_t key = static_cast<int64_t>(e.fingerId);
    Vec2 p = touchToScreen(g, e.x, e.y);
    if (e.type == SDL_FINGERDOWN) {
        if (pressFilter_ && pressFilter_(p))
            return;  // the advert overlay took it; its moves and lift find no id
        // Finds the smallest free id. The map is ordered by the device's ids, not ours, so each
        // candidate is checked against all entries: with 10 and 12 taken, the result is 11.
        int id = kFirstTouchId;
        for (bool taken = true; taken; ) {
            taken = false;
            for (const auto& entry : touchIds_)
                taken = taken || entry.second == id;
            if (taken)
                ++id;
        }
        touchIds_[key] = id;
        device.fingerDown(id, p);
        return;
    }
    auto it = touchIds_.find(key);
    if (it == touchIds_.end())
        return;
    if (e.type == SDL_FINGERMOTION) {
        device.fingerMove(it->second, p);
    } else {
        // The lift brings its own position, so the finger moves there before going up.
        device.fingerMove(it->second, p);
        device.fingerUp(it->second);
        touchIds_.erase(it);
    }
}

// Requests are only set or added to here, never cleared, so resetting them is up to the caller.
void WindowInput::handle(const SDL_Event& event, const WindowGeometry& g, InputDevice& device,
                         WindowRequests& requests) {
    switch (event.type) {
        case SDL_QUIT:
            requests.quit = true;
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                cancelAll(device);
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                requests.resized = true;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                requests.quit = true;
            return;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return;
            Vec2 p = toScreen(g, event.motion.x, event.motion.y);
            for (PinnedFinger& pin : pins_) {
                if (pin.following) {
                    pin.position = p;
                    device.fingerMove(pin.id, p);
                }
            }
            device.mouseMove(p);
            // Finger 0 moves only while the left button holds it down, as a touch has no hover.
            if (fingerHeld_)
                device.fingerMove(0, p);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID)
                handleButton(event.button, g, device);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleTouch(event.tfinger, g, device);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Keycode key = event.key.keysym.sym;
            bool down = event.type == SDL_KEYDOWN;
            if (key == SDLK_LCTRL || key == SDLK_RCTRL) {
                ctrlHeld_ = down;
                return;
            }
            if (key == SDLK_F1 || key == SDLK_PAGEUP || key == SDLK_PAGEDOWN) {
                // Auto-repeat is ignored. Steps add up, so two Page Down presses and one Page Up
                // in the same requests give +1.
                if (down && !event.key.repeat) {
                    if (key == SDLK_F1)
                        requests.toggleOverlay = true;
                    else
                        requests.overlayStep += key == SDLK_PAGEUP ? -1 : 1;
                }
                return;
            }
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK || key == SDLK_BACKSPACE) {
                // Both halves are sent on the first key-down event, so the physical release does
                // nothing.
                if (down && !event.key.repeat) {
                    // The queue keeps a press and its release apart by a frame.
                    device.keyDown(KeyCode::Escape);
                    device.keyUp(KeyCode::Escape);
                }
                return;
            }
            if (std::optional<KeyCode> k = heldKey(key)) {
                if (event.key.repeat)
                    return;
                if (down)
                    device.keyDown(*k);
                else
                    device.keyUp(*k);
            }
            return;
        }
        default:
            return;
    }
}

}  // namespace sl::render
