// The random player: a child who taps anything. It plays a running game for
// a while, choosing among what can be acted on now (affordances.h) and
// reporting what went wrong: an error logged, or a dead end.
//
// Each turn it answers an advert dialog if one is up (accept or decline
// consent, close a card now or after its countdown, close the rate popup);
// otherwise, now and then, it presses the back key; otherwise it picks a
// target (half the time one that an active Hint points at, when there is
// one) and taps, holds or drags it: controls are mostly tapped, draggables
// mostly dragged, a drag ends on the nearest collider it could be dropped
// on (sometimes another one, or a hint's drop target). Then it waits a
// fraction of a second.
//
// Findings (the run stops at the first):
//   script-error  an error-level entry was logged (a ScriptError caught by
//                 the engine is logged so);
//   dead-end      for deadEndSeconds of unscaled game time, outside an end
//                 panel, nothing but the back key could be acted on and no
//                 work was pending (isStuck in affordances.h);
//   harness       a step the player chose could not be played (a fault of
//                 the player or the harness, reported all the same).
//
// Decisions a reader may question:
// - Every step is a play-script line run through the script runner, and the
//   recording is those lines: the replay runs exactly what was played, at
//   the same frames, so with the same seed and step it reproduces the run.
// - Its own choices come from its own random source, seeded from the seed,
//   so the game's random numbers are the same with and without it.
// - It never presses the back key while nothing else can be acted on: the
//   back key always leaves, and a dead end is what it is looking for.
// - Quitting the game (the back key on the main menu) ends the run early;
//   it is not a finding.
// - Time is unscaled game time, so a game paused at time scale 0 with
//   nothing to press is still found stuck.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/harness/play.h"
#include "platform/harness/play_script.h"

namespace sl {

struct MonkeyOptions {
    double seconds = 60;  // of unscaled game time
    uint64_t seed = 1;    // the player's choices (and, for a fresh game, the engine's)
    double deadEndSeconds = 10;
    // Errors containing one of these texts are known and not findings (say,
    // loads of scenes that are not built yet); each is still reported once.
    std::vector<std::string> allowedErrors;
    // Written with the replay script when there is a finding; empty: none.
    std::filesystem::path replayFile;
    // The command-line options that start the same game, for the replay's
    // instructions ("--scene SandboxSquish", "--content-dir DIR ...").
    std::string launchArguments;
};

struct MonkeyFinding {
    std::string kind;  // "script-error", "dead-end", "harness"
    std::string scene;
    double at = 0;  // seconds since the run began
    std::string detail;
};

struct MonkeyResult {
    std::vector<std::string> scenesVisited;  // in the order first seen
    int endPanels = 0;                       // times an end panel came up
    int actions = 0;                         // steps other than waiting
    double seconds = 0;                      // played
    bool quit = false;                       // the game quit before the end
    std::optional<MonkeyFinding> finding;
    // The steps as a play script; with a finding, ending in the check that
    // fails while the fault is there.
    std::string replayScript;
};

// Plays the game running in `play` (already at its first scene), writing
// report lines (docs/harness.md) to `report`.
MonkeyResult runMonkey(Play& play, const MonkeyOptions& options, std::ostream& report);

// A fresh game from build index 0, or from `scene`, with the seed of the
// options, then runMonkey. Class-wide script state is reset first, so runs
// in one process do not depend on each other.
MonkeyResult runMonkeyOnFreshGame(PlayOptions playOptions, const std::string& scene,
                                  const MonkeyOptions& options, std::ostream& report);

// Runs a replay script on a fresh game started as runMonkeyOnFreshGame
// starts it with that seed; the failure of its last line is the finding
// reproduced.
std::optional<ScriptFailure> replayOnFreshGame(PlayOptions playOptions, const std::string& scene,
                                               uint64_t seed, const std::string& script);

}  // namespace sl
