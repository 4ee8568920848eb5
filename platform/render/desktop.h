// The desktop front end as the app sees it: a window (or an offscreen
// surface) with a renderer, a sound device and mouse and keyboard input,
// attached to one engine. This header needs no SDL or OpenGL, so the app
// compiles without the renderer; a build with it (SL_WITH_RENDER) installs
// the opener from a static initialiser.
//
// While a front end is attached, every engine frame ends with a picture:
// the render phase draws the scene, writes due screenshots and presents,
// then collects window events into the input device for the next frame.
// So whoever steps the engine (the app's loop, a --script run) drives it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sl {
class Engine;
}

namespace sl::render {

struct ScreenshotRequest {
    std::string file;  // PNG
    double atSeconds;  // game time at or after which the picture is taken
};

struct DesktopOptions {
    int width = 720;  // the game's screen in pixels; the window starts this size
    int height = 1280;
    // Render without a visible window (SDL's offscreen driver, EGL).
    bool offscreen = false;
    bool audio = true;
    std::vector<ScreenshotRequest> screenshots;
    // When set, the screenshots are also joined side by side into this PNG,
    // each scaled to stripHeight pixels, once the last one is taken.
    std::string stripFile;
    int stripHeight = 640;
};

class Desktop {
public:
    virtual ~Desktop() = default;
    // Real seconds since the previous call, capped by the engine's maximum
    // frame time; the first call returns one refresh interval.
    virtual float measureFrameTime() = 0;
    // The screen refresh rate in Hz (60 when the driver does not say).
    virtual int refreshRate() const = 0;
    // Every requested screenshot has been written (or failed).
    virtual bool screenshotsDone() const = 0;
    // Screenshots that could not be written, with the reason.
    virtual const std::vector<std::string>& errors() const = 0;
    virtual bool offscreen() const = 0;
    // The renderer and driver, e.g. "OpenGL 4.5 (Core Profile) Mesa, llvmpipe".
    virtual std::string describe() const = 0;
};

// Whether a real display is reachable (X11 or Wayland), without opening one.
using DisplayProbe = bool (*)(std::string& reason);
// Opens the front end on the engine; nullptr with the reason in error.
using DesktopOpener = std::unique_ptr<Desktop> (*)(Engine& engine, const DesktopOptions& options,
                                                   std::string& error);

struct DesktopBackend {
    DisplayProbe probeDisplay = nullptr;
    DesktopOpener open = nullptr;
};

// Empty in a build without the renderer.
inline DesktopBackend& desktopBackend() {
    static DesktopBackend backend;
    return backend;
}

}  // namespace sl::render
