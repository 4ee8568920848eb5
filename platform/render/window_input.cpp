#include "platform/render/window_input.h"

#include <optional>

namespace sl::render {

namespace {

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
            return std::nullopt;
    }
}

}  // namespace

Vec2 WindowInput::toScreen(const WindowGeometry& g, int x, int y) {
    Vec2 p;
    windowToScreen(g.view, g.windowHeight, g.gameWidth, g.gameHeight,
                   {static_cast<float>(x), static_cast<float>(y)}, p);
    lastPoint_ = p;
    return p;
}

void WindowInput::liftAll(InputDevice& device) {
    if (fingerHeld_)
        device.fingerUp(0);
    fingerHeld_ = false;
    for (int b = 0; b < 3; ++b) {
        if (buttonHeld_[b])
            device.mouseUp(b);
        buttonHeld_[b] = false;
    }
    swallowedPress_ = false;
}

void WindowInput::handle(const SDL_Event& event, const WindowGeometry& g, InputDevice& device,
                         WindowRequests& requests) {
    switch (event.type) {
        case SDL_QUIT:
            requests.quit = true;
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                liftAll(device);
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                requests.resized = true;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                requests.quit = true;
            return;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return;
            Vec2 p = toScreen(g, event.motion.x, event.motion.y);
            device.mouseMove(p);
            if (fingerHeld_)
                device.fingerMove(0, p);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID)
                return;
            int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                         : event.button.button == SDL_BUTTON_RIGHT  ? 1
                         : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                    : -1;
            if (button < 0)
                return;
            Vec2 p = toScreen(g, event.button.x, event.button.y);
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (button == 0 && down && pressFilter_ && pressFilter_(p)) {
                swallowedPress_ = true;
                return;
            }
            if (button == 0 && !down && swallowedPress_) {
                swallowedPress_ = false;
                return;
            }
            if (down == buttonHeld_[button])
                return;
            buttonHeld_[button] = down;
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
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Keycode key = event.key.keysym.sym;
            bool down = event.type == SDL_KEYDOWN;
            if (key == SDLK_F1 || key == SDLK_PAGEUP || key == SDLK_PAGEDOWN) {
                if (down && !event.key.repeat) {
                    if (key == SDLK_F1)
                        requests.toggleOverlay = true;
                    else
                        requests.overlayStep += key == SDLK_PAGEUP ? -1 : 1;
                }
                return;
            }
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK || key == SDLK_BACKSPACE) {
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
