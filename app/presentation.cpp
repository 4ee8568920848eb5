/*
 * Decides how a run is shown, opens the matching surface and drives its frames. choosePresentation
 * settles the mode from the options and the display probe; the caller prints any problem it
 * reports, and otherwise hands the mode to openPresentation and the opened desktop to
 * runPresented. An offscreen run advances by the engine's fixed step, a window by measured time,
 * and that difference decides how the run's length is counted.
 */
#include "app/presentation.h"

#include <algorithm>
#include <cstdio>

#include "app/progress_log.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sl::app {

namespace {

const char* kHowToRunWithoutDisplay =
    "run with --headless, or make pictures with --screenshot out.png --at 1";

}  // namespace

bool parseWindowSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // The trailing %c catches leftovers: "720x1280" converts three items, "720x1280p" four and
    // "720x" two, so only exactly three will do. The results go to locals first, which leaves the
    // caller's width and height alone on failure.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X'))
        return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192)
        return false;
    width = w;
    height = h;
    return true;
}

// The order of the tests matters. Screenshots come before --headless because they need a renderer
// even then, and --script comes before the display error so that a script still runs on a machine
// without a display.
PresentationChoice choosePresentation(const RunOptions& o) {
    const render::DesktopBackend& backend = render::desktopBackend();
    std::string reason;
    // The probe may be absent from the backend, which counts as no display; reason then stays
    // empty.
    bool display = backend.probeDisplay && backend.probeDisplay(reason);
    if (!o.stripFile.empty() && o.screenshots.empty())
        return {Presentation::Headless, "--strip joins screenshots: add --screenshot FILE --at S"};
    if (!o.screenshots.empty()) {
        if (!backend.open)
            return {Presentation::Headless,
                    "this build has no renderer for --screenshot "
                    "(configure with -DSL_WITH_RENDER=ON)"};
        return {o.headless || !display ? Presentation::Offscreen : Presentation::Window, {}};
    }
    if (o.headless)
        return {Presentation::Headless, {}};
    if (!o.script.empty())
        return {display ? Presentation::Window : Presentation::Headless, {}};
    if (!backend.open)
        return {Presentation::Headless, {}};  // the caller keeps the old headless fallback
    if (!display)
        return {Presentation::Headless,
                "no display to open a window on (" + reason + "); " + kHowToRunWithoutDisplay};
    return {Presentation::Window, {}};
}

std::unique_ptr<render::Desktop> openPresentation(Engine& engine, const RunOptions& o,
                                                  Presentation mode) {
    render::DesktopOptions options;
    options.width = o.windowWidth;
    options.height = o.windowHeight;
    options.offscreen = mode == Presentation::Offscreen;
    // Only a window plays sound; an offscreen run leaves the audio output free for a recording.
    options.audio = mode == Presentation::Window;
    options.screenshots = o.screenshots;
    options.stripFile = o.stripFile;
    options.stripHeight = std::min(640, o.windowHeight);
    std::string error;
    std::unique_ptr<render::Desktop> desktop =
        render::desktopBackend().open(engine, options, error);
    if (!desktop) {
        std::fprintf(stderr, "squishlab: %s; %s\n", error.c_str(), kHowToRunWithoutDisplay);
        return nullptr;
    }
    log::info("Rendering with " + desktop->describe());
    return desktop;
}

int runPresented(Engine& engine, render::Desktop& desktop, const RunOptions& o, long frameLimit) {
    // The options are tested for presence, not value, so an explicit --frames 0 still counts as a
    // chosen length and the pictures no longer end the run.
    const bool stopAfterPictures = !o.screenshots.empty() && !o.frames && !o.seconds;
    // A window steps by the measured time, so --seconds counts game time
    // there rather than frames of the fixed step.
    const bool byGameTime = !desktop.offscreen() && o.seconds.has_value();
    // The limit passed in was worked out from the fixed step. At 1/60, --seconds 10 gives 600
    // frames, which a window running at 120 frames a second would use up in 5 s, so here only
    // --frames may limit the count.
    if (byGameTime)
        frameLimit = o.frames ? *o.frames : -1;
    ProgressLog progress;
    for (long f = 0; (frameLimit < 0 || f < frameLimit) && !engine.hasQuit(); ++f) {
        // Tested before the step, so the run ends once game time has reached the limit, and
        // --seconds 0 takes no step at all.
        if (byGameTime && engine.time().time >= *o.seconds)
            break;
        float dt = desktop.offscreen() ? engine.fixedStep() : desktop.measureFrameTime();
        engine.step(dt);
        progress.afterFrame(engine);
        if (stopAfterPictures && desktop.screenshotsDone())
            break;
    }
    for (const std::string& e : desktop.errors())
        std::fprintf(stderr, "squishlab: %s\n", e.c_str());
    // A picture timed after the end of the run is a failure too: it gets this message and makes
    // the exit status 1, even when the desktop reported no errors.
    if (!desktop.screenshotsDone())
        std::fprintf(stderr, "squishlab: the run ended before every screenshot was due\n");
    log::info("Stopped after " + std::to_string(engine.time().frameCount) + " frames, " +
              std::to_string(engine.time().time) + " s of game time");
    return desktop.errors().empty() && desktop.screenshotsDone() ? 0 : 1;
}

}  // namespace sl::app
