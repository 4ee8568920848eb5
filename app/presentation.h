// How a run of the game is shown: headless (no picture), in a window, or
// offscreen (SDL's offscreen driver, for screenshots without a display).
//
//   squishlab                         a window; without a display, one line
//                                     saying so and what to run instead
//   squishlab --headless              no picture at all
//   squishlab --screenshot F --at S   pictures; offscreen when there is no
//                                     display or --headless is given, and
//                                     the run stops after the last picture
//                                     unless --frames or --seconds say more
//   squishlab --script FILE           in a window when a display exists,
//                                     else headless, as before
//
// Offscreen runs step the engine by the fixed step, so a picture at S
// seconds shows the same game state on every machine; a window steps by
// the measured frame time (capped by the engine).
#pragma once

#include <memory>
#include <string>

#include "app/run_options.h"
#include "platform/render/desktop.h"

namespace sl {
class Engine;
}

namespace sl::app {

enum class Presentation { Headless, Window, Offscreen };

struct PresentationChoice {
    Presentation mode = Presentation::Headless;
    // Set when the run cannot go ahead as asked; the one line to print.
    std::string problem;
};

PresentationChoice choosePresentation(const RunOptions& options);

// "720x1280" -> 720, 1280; false for anything else.
bool parseWindowSize(const std::string& text, int& width, int& height);

// Opens the window or offscreen surface; nullptr after printing why.
std::unique_ptr<render::Desktop> openPresentation(Engine& engine, const RunOptions& options,
                                                  Presentation mode);

// The frame loop of a window or offscreen run; returns the exit status.
int runPresented(Engine& engine, render::Desktop& desktop, const RunOptions& options,
                 long frameLimit);

}  // namespace sl::app
