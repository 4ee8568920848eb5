// The SDL front end: a resizable window (or SDL's offscreen driver, which
// renders through EGL with no display), an OpenGL 3.3 core context, the
// renderer, text, the sound device and mouse and keyboard input.
//
// The game renders at its own screen size into an offscreen picture; the
// window shows it letterboxed (gl_renderer.h). Frames follow the display's
// refresh through vsync; where vsync is missing (some X servers) the frame
// timer sleeps out the rest of the refresh interval itself.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/ads/ads_system.h"
#include "platform/audio/audio_system.h"
#include "platform/camera/screen.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/render/ad_overlay.h"
#include "platform/render/debug_overlay.h"
#include "platform/render/desktop.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/scene_gather.h"
#include "platform/render/screen_draw.h"
#include "platform/render/sdl_audio_output.h"
#include "platform/render/sprite_pictures.h"
#include "platform/render/text_cache.h"
#include "platform/render/window_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_system.h"

namespace sl::render {

namespace {

// The process's resident memory in whole megabytes (from /proc/self/statm),
// or -1 where the system does not say. Screenshot lines show it, so a long
// offscreen run that grows can be seen from its log.
long residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = -1;
    if (!(statm >> pages >> resident))
        return -1;
    // The second field counts pages: 25600 pages of 4096 bytes give 100. Fractions are cut off.
    return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

// Registers the factory during static initialisation; the constant exists only to make that call
// run.
const bool systemRegistered = registerSystem(
    typeid(RenderSystem), [](Engine& e) { return std::make_unique<RenderSystem>(e); });

constexpr const char* kMonoFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Decides from the environment alone, without starting SDL. A non-empty SDL_VIDEODRIVER outranks
// the display variables: "offscreen" and "dummy" count as no display, any other name as one, even
// if that driver later fails to start. Empty variables count as unset.
bool probeDisplay(std::string& reason) {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) {
        std::string d = driver;
        if (d != "offscreen" && d != "dummy")
            return true;
        reason = "SDL_VIDEODRIVER is " + d;
        return false;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 && *x11) || (wayland && *wayland))
        return true;
    reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

// Owns the window, the context and all that draws into them. open must succeed before frames are
// measured or rendered; after that measureFrameTime gives the step and renderFrame draws, presents
// and then reads input for the next frame.
class SdlDesktop : public Desktop, public FrameSink {
public:
    SdlDesktop(Engine& engine, DesktopOptions options)
        : engine_(engine), options_(std::move(options)) {}

    // Also cleans up after an open that failed halfway, so each handle is tested first. The order
    // matters: users of this object let go of it, then the renderer goes while its context still
    // exists, then context, window and SDL itself.
    ~SdlDesktop() override {
        // Detaches only if this desktop is still the attached one, so another sink is left in
        // place.
        if (RenderSystem* rs = engine_.system<RenderSystem>(); rs && rs->attached() == this)
            rs->attach(nullptr);
        // The SDL output needs SDL's audio, so the silent one takes its place before SDL_Quit.
        if (installedAudio_) {
            if (AudioSystem* audio = engine_.system<AudioSystem>())
                audio->setOutput(std::make_unique<SilentAudioOutput>());
        }
        renderer_.reset();
        texts_.reset();
        mono_.reset();
        if (context_)
            SDL_GL_DeleteContext(context_);
        if (window_)
            SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }

    bool open(std::string& error);

    float measureFrameTime() override;
    int refreshRate() const override { return refreshRate_; }
    // Also true from the start when no screenshots were asked for.
    bool screenshotsDone() const override { return nextShot_ >= options_.screenshots.size(); }
    const std::vector<std::string>& errors() const override { return errors_; }
    bool offscreen() const override { return options_.offscreen; }
    std::string describe() const override { return description_; }

    void renderFrame() override;

private:
    void updateGeometry();
    void takeDueScreenshots();
    void pumpEvents();

    Engine& engine_;
    DesktopOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<TextCache> mono_;
    SpritePictures sprites_;
    std::unique_ptr<SceneGatherer> gatherer_;
    DrawList list_;
    DebugOverlay overlay_;
    WindowInput input_;
    WindowGeometry geometry_;
    // In pixels, which on a high-density display can be more than the window's own size in
    // geometry_.
    int drawableWidth_ = 0, drawableHeight_ = 0;
    PixelRect drawableView_;
    int refreshRate_ = 60;
    bool vsync_ = false;
    uint64_t lastTick_ = 0;
    // The last step measureFrameTime returned, after capping; 0 until it is first called.
    float lastFrame_ = 0;
    // Index of the first request not yet handled. Requests are taken in list order, so one with an
    // early time still waits for those listed before it.
    size_t nextShot_ = 0;
    // Scaled copies of the screenshots so far, held in memory until the last one is taken.
    std::vector<RgbaImage> strip_;
    std::vector<std::string> errors_;
    std::string description_;
    bool installedAudio_ = false;
    long frames_ = 0;
    // The state last given to SDL, so that SDL_ShowCursor is called only on a change.
    bool cursorShown_ = true;
};

// Returns false with error set when video, window, context or renderer fails, leaving what was
// already created to the destructor. A missing text font only logs a warning.
bool SdlDesktop::open(std::string& error) {
    // SDL_Init picks the driver, so the hint has to come first.
    if (options_.offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video driver: ") + SDL_GetError();
        return false;
    }
    // These attributes apply to windows and contexts created afterwards.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the game draws into its own depth buffer

    // The window starts at the game's size, shrunk to fit the display.
    int w = options_.width, h = options_.height;
    SDL_Rect usable;
    if (!options_.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        // One factor for both sides keeps the shape, and 1.0 prevents enlarging. A 1080x1920 game
        // on a usable area of 1920x1040 gets min(1, 1.69, 0.498), so the window is 538x956.
        double fit = std::min({1.0, 0.95 * usable.w / w, 0.92 * usable.h / h});
        w = std::max(1, static_cast<int>(w * fit));
        h = std::max(1, static_cast<int>(h * fit));
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ =
        SDL_CreateWindow("Squishlab", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 90, 160);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Records only that the request was accepted, for the description; measureFrameTime relies on
    // measured time instead. Offscreen runs skip the request.
    vsync_ = !options_.offscreen && SDL_GL_SetSwapInterval(1) == 0;
    // Where the display reports no rate, refreshRate_ keeps its 60, so the interval is never a
    // division by zero.
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        refreshRate_ = mode.refresh_rate;

    // Needs the context made current above.
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->ready(error))
        return false;
    texts_ = std::make_unique<TextCache>();
    mono_ = std::make_unique<TextCache>(kMonoFontFile);
    std::string fontError;
    if (!texts_->ready(fontError))
        log::warning("Texts will not show: " + fontError);
    gatherer_ = std::make_unique<SceneGatherer>(*texts_, sprites_);
    description_ = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ", " +
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", video driver " +
                   SDL_GetCurrentVideoDriver() + (vsync_ ? ", vsync" : "");

    // The game keeps the requested size even if the window was shrunk; only the presented picture
    // is scaled.
    Screen::setSize(options_.width, options_.height);
    ui::setScreenSize({static_cast<float>(options_.width), static_cast<float>(options_.height)});
    updateGeometry();
    // The advert screen is looked up at each press, since it can be there for one press and gone
    // for the next. The point is tested against the game's size, not the window's, and without an
    // advert screen the answer is false.
    input_.setPressFilter([this](Vec2 point) {
        ads::AdsSystem* ads = engine_.system<ads::AdsSystem>();
        ads::SimulatedAdScreen* screen = ads ? ads->simulatedScreen() : nullptr;
        return screen && pressAdOverlay(*screen,
                                        {static_cast<float>(options_.width),
                                         static_cast<float>(options_.height)},
                                        point);
    });

    // The UI hears the pointer through the input system (mouse button 0,
    // which the window's left button drives), like every other input.

    if (options_.audio) {
        if (AudioSystem* audio = engine_.system<AudioSystem>()) {
            audio->setOutput(std::make_unique<SdlAudioOutput>());
            installedAudio_ = true;
        }
    }
    // Attached near the end, once everything renderFrame uses exists.
    if (RenderSystem* rs = engine_.system<RenderSystem>())
        rs->attach(this);
    lastTick_ = SDL_GetPerformanceCounter();
    return true;
}

// Fits the game's picture twice: in window units for mapping input, and in drawable pixels for
// presenting. A 540x960 window may have a 1080x1920 drawable, so neither result can stand in for
// the other. Must run again after every resize.
void SdlDesktop::updateGeometry() {
    SDL_GetWindowSize(window_, &geometry_.windowWidth, &geometry_.windowHeight);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    geometry_.gameWidth = options_.width;
    geometry_.gameHeight = options_.height;
    geometry_.view =
        letterbox(geometry_.windowWidth, geometry_.windowHeight, options_.width, options_.height);
    drawableView_ = letterbox(drawableWidth_, drawableHeight_, options_.width, options_.height);
}

// Returns the seconds since the previous call, including any sleep made here, limited to the
// engine's maximum step.
float SdlDesktop::measureFrameTime() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double interval = 1.0 / refreshRate_;
    uint64_t now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - lastTick_) / frequency;
    // Vsync usually holds the loop to the refresh; where it does not (some X
    // servers accept the request but do not wait) sleep out the interval.
    if (!options_.offscreen && elapsed < interval * 0.9) {
        // At 60 Hz the interval is 16.7 ms and the threshold 15 ms. A frame of 10 ms sleeps 6 ms,
        // the fraction being cut; one of 16 ms is left alone, so small jitter under vsync adds no
        // extra wait.
        SDL_Delay(static_cast<Uint32>((interval - elapsed) * 1000));
        now = SDL_GetPerformanceCounter();
        elapsed = static_cast<double>(now - lastTick_) / frequency;
    }
    lastTick_ = now;
    // Until a frame has been rendered, the elapsed time is mostly loading, so one plain interval
    // is used.
    if (frames_ == 0)
        elapsed = interval;
    // After a stall of seconds the game runs on from where it was instead of jumping ahead.
    float capped = std::min(static_cast<float>(elapsed), engine_.time().maximumDeltaTime);
    lastFrame_ = capped;
    return capped;
}

// Handles every request that is due, so several can share one frame's picture. The small tolerance
// lets a time of 0.9999995 satisfy a request for second 1 instead of slipping a frame.
void SdlDesktop::takeDueScreenshots() {
    while (nextShot_ < options_.screenshots.size() &&
           engine_.time().time + 1e-6 >= options_.screenshots[nextShot_].atSeconds) {
        // The index moves on before the file is written: a failed write is recorded in errors_ and
        // not retried, and screenshotsDone can still become true.
        const ScreenshotRequest& shot = options_.screenshots[nextShot_++];
        std::string error;
        RgbaImage picture = renderer_->readPicture();
        if (!options_.stripFile.empty())
            strip_.push_back(scaledToHeight(picture, options_.stripHeight));
        if (writePng(shot.file, picture, error))
            log::info("Screenshot " + shot.file + " at " + std::to_string(engine_.time().time) +
                      " s, frame " + std::to_string(engine_.time().frameCount) +
                      ", resident memory " + std::to_string(residentMegabytes()) + " MB");
        else
            errors_.push_back(error);
        // True only in the pass that handled the last request, so the strip is written once, with
        // every picture in it.
        if (!options_.stripFile.empty() && screenshotsDone()) {
            const uint8_t background[4] = {24, 26, 40, 255};
            if (writePng(options_.stripFile, sideBySide(strip_, 12, background), error))
                log::info("Screenshot strip " + options_.stripFile);
            else
                errors_.push_back(error);
        }
    }
}

// The order is fixed by what each step reads: the scene fills list_, the overlay adds to it, the
// renderer draws it, and screenshots read the result before the rings go on top. Events come last,
// so input takes effect in the next frame.
void SdlDesktop::renderFrame() {
    SDL_GL_MakeCurrent(window_, context_);
    ++frames_;
    overlay_.recordFrame(lastFrame_ > 0 ? lastFrame_ : engine_.time().unscaledDeltaTime);
    if (GameObject* pressed = inputSystem(engine_).pointerTarget())
        overlay_.select(pressed);
    // Comes second, so a pressed UI element replaces the scene object selected just above.
    if (UiSystem* ui = engine_.system<UiSystem>(); ui && ui->pressed.get())
        overlay_.select(ui->pressed.get());

    gatherer_->gather(engine_, options_.width, options_.height, list_);
    // Added before drawing, so an open overlay appears in screenshots too, unlike the rings.
    overlay_.draw(engine_,
                  {static_cast<float>(options_.width), static_cast<float>(options_.height)}, *mono_,
                  list_.screen);
    renderer_->draw(list_);
    takeDueScreenshots();
    // Pinned fingers show as rings in the window only: screenshots were
    // read above, before they are drawn.
    if (!input_.pins().empty()) {
        std::vector<Vec2> points;
        for (const PinnedFinger& pin : input_.pins())
            points.push_back(pin.position);
        renderer_->drawOverPicture({pinRings(points, WindowInput::kPinRingRadius)});
    }
    if (!options_.offscreen) {
        renderer_->present(drawableWidth_, drawableHeight_, drawableView_);
        SDL_GL_SwapWindow(window_);
    } else {
        renderer_->finish();  // nothing swaps: end the frame's work here
    }
    texts_->endFrame();
    mono_->endFrame();
    // Cleanup walks the caches, so it runs once in 60 frames, about every second at 60 Hz.
    if (frames_ % 60 == 0) {
        renderer_->collectUnused();
        sprites_.forgetExpired();
    }
    pumpEvents();
}

// Empties SDL's queue. Requests from keys and the window are collected and carried out after the
// loop.
void SdlDesktop::pumpEvents() {
    InputDevice& device = inputSystem(engine_).device();
    WindowRequests requests;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        input_.handle(event, geometry_, device, requests);
        // Handled inside the loop, because later events of the same batch are mapped through
        // geometry_ and need the new size.
        if (requests.resized) {
            updateGeometry();
            requests.resized = false;
        }
    }
    if (requests.toggleOverlay)
        overlay_.toggle();
    if (requests.overlayStep)
        overlay_.step(engine_, requests.overlayStep);
    if (requests.quit)
        engine_.requestQuit();
    const bool cursor = engine_.services().isCursorVisible();
    if (cursor != cursorShown_) {
        SDL_ShowCursor(cursor ? SDL_ENABLE : SDL_DISABLE);
        cursorShown_ = cursor;
    }
}

// On failure returns null with error set; the half-opened desktop is destroyed on the way out and
// releases what it had.
std::unique_ptr<Desktop> openDesktop(Engine& engine, const DesktopOptions& options,
                                     std::string& error) {
    auto desktop = std::make_unique<SdlDesktop>(engine, options);
    if (!desktop->open(error))
        return nullptr;
    return desktop;
}

// Installs the two entry points during static initialisation, so callers reach SDL through
// desktopBackend without naming this class.
const bool backendInstalled = [] {
    desktopBackend().probeDisplay = &probeDisplay;
    desktopBackend().open = &openDesktop;
    return true;
}();

}  // namespace

}  // namespace sl::render
