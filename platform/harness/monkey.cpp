/*
 * Plays a running game in turns: each turn looks up what can be acted on, picks a step with the
 * player's own random source, writes it as a script line and runs that line. After each turn the
 * scene, the end panel and the new log entries are checked, and the first finding ends the loop.
 * The recorded lines then become the replay script, closed by a check that suits the kind of
 * finding. The fresh-game functions reset class-wide state and set the seed before the game
 * starts.
 */
#include "platform/harness/monkey.h"

#include "platform/app/build_folders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>

#include "platform/ads/ads_system.h"
#include "platform/core/class_wide.h"
#include "platform/core/log.h"
#include "platform/harness/affordances.h"
#include "platform/scene/scene_manager.h"

namespace sl {
namespace {

// How the player behaves: chances per turn and times in seconds.
constexpr float kBackChance = 0.01f;        // per turn with something to act on
constexpr float kHintChance = 0.5f;         // a hinted target, when there is one
constexpr float kNearestDropChance = 0.7f;  // else a random collider
constexpr double kIdleWait = 0.25;          // a turn with nothing to act on
constexpr double kMinPause = 0.05, kMaxPause = 0.5;
constexpr double kMinHold = 0.2, kMaxHold = 1.5;
constexpr double kMinDrag = 0.2, kMaxDrag = 1.0;
constexpr float kFreeDragPixels = 250;

// Quotes, backslashes and line feeds are escaped, so a log text of several lines still takes one
// report line.
std::string reportValue(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

std::string word(const std::string& name) {
    return name.find_first_of(" \t") == std::string::npos ? name : "\"" + name + "\"";
}

// The part of a logged text a script line can quote: up to the first double
// quote or line break, spaces collapsed as the script reader does.
std::string scriptText(const std::string& text) {
    // A space is dropped when the output is empty or already ends in one, which trims the front
    // and collapses runs. The cut at a quote can leave one space at the end, which the last loop
    // removes.
    std::string out;
    for (char c : text.substr(0, text.find_first_of("\"\n"))) {
        bool space = c == ' ' || c == '\t' || c == '\r';
        if (space && (out.empty() || out.back() == ' '))
            continue;
        out += space ? ' ' : c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// One run of the player, good for a single call of run, which moves the result out. It keeps
// references to the play, the options and the report stream, so all three must outlive it.
class Monkey {
public:
    // The log mark and the start time are taken here, so errors logged and time passed before the
    // run do not count. start_ is read through engine_, which must therefore stay declared before
    // it.
    Monkey(Play& play, const MonkeyOptions& options, std::ostream& report)
        : play_(play),
          engine_(play.engine()),
          options_(options),
          report_(report),
          random_(options.seed * 0x9E3779B97F4A7C15ull + 0x6D6F6E6B6579ull),
          logSeen_(log::entries().size()),
          start_(engine_.time().unscaledTime) {}

    MonkeyResult run() {
        report_ << "monkey start seed=" << options_.seed
                << " scene=" << reportValue(engine_.scenes().activeName())
                << " seconds=" << fixed(options_.seconds, 2)
                << " step=" << fixed(engine_.fixedStep(), 6) << "\n";
        // scene_ is still empty here, so this call reports the scene the run starts in.
        observe();
        while (!result_.finding && now() < options_.seconds) {
            // Looked at only after observe has read the previous turn's errors, so an error logged
            // on the way out is still the finding.
            if (engine_.hasQuit()) {
                result_.quit = true;
                report_ << "monkey quit at=" << fixed(now(), 2) << "\n";
                break;
            }
            turn();
            observe();
        }
        result_.seconds = now();
        finish();
        return std::move(result_);
    }

private:
    double now() const { return engine_.time().unscaledTime - start_; }
    float chance() { return random_.value(); }
    double between(double lo, double hi) { return lo + (hi - lo) * random_.value(); }
    int framesFor(double seconds) const { return play_.framesFor(seconds); }
    std::string secondsText(double s) const { return fixed(s, 3); }

    void turn() {
        Affordances a = findAffordances(play_);
        noteStuck(a);
        if (result_.finding)
            return;
        if (a.advert != AdvertDialog::None) {
            answerAdvert(a.advert);
            return;
        }
        if (a.targets.empty()) {
            wait(kIdleWait);
            return;
        }
        if (chance() < kBackChance) {
            act("back");
            return;
        }
        act(chooseStep(a));
        // No pause after a failed step: the replay must end with the line that failed.
        if (!result_.finding)
            wait(between(kMinPause, kMaxPause));
    }

    // A dead end starts when nothing can be acted on and nothing is
    // pending, and is a finding once it has lasted deadEndSeconds.
    void noteStuck(const Affordances& a) {
        // Time counts from the turn that first saw the dead state, and a single turn with a
        // target, an end panel or pending work starts the count afresh. With a limit of 10 s and a
        // first sight at 3.25, the finding comes on the first turn at or after 13.25.
        bool stuck = !a.any() && !endPanelShown(engine_) && !pendingWork(engine_).any();
        if (!stuck) {
            stuckSince_.reset();
            return;
        }
        if (!stuckSince_)
            stuckSince_ = now();
        // The small tolerance absorbs rounding in the summed frame times, which could otherwise
        // cost one more wait.
        if (now() - *stuckSince_ + 1e-6 >= options_.deadEndSeconds) {
            std::string why;
            isStuck(play_, why);
            found("dead-end", why + " since " + fixed(*stuckSince_, 2) + " s");
        }
    }

    void answerAdvert(AdvertDialog dialog) {
        switch (dialog) {
            case AdvertDialog::Consent:
                act(chance() < 0.7f ? "advert accept" : "advert decline");
                break;
            case AdvertDialog::Card: {
                ads::SimulatedAdScreen* screen = engine_.system<ads::AdsSystem>()->simulatedScreen();
                // Half the children sit through the countdown (a rewarded
                // card pays only then), half close the card at once.
                if (screen->view().card.secondsLeft > 0 && chance() < 0.5f)
                    wait(kIdleWait * 2);
                else
                    act("advert close");
                break;
            }
            case AdvertDialog::RatePopup:
                act("advert close-rate");
                break;
            case AdvertDialog::None:
                break;
        }
    }

    // The list of targets must not be empty, as turn has made sure. A hinted target can also come
    // up in the draw over all targets: one hint among four is picked with a chance of 0.5 + 0.5 /
    // 4, or 0.625.
    std::string chooseStep(const Affordances& a) {
        std::vector<const ActionTarget*> hinted;
        for (const ActionTarget& t : a.targets) {
            if (t.kind == TargetKind::Hinted)
                hinted.push_back(&t);
        }
        const ActionTarget* target = nullptr;
        if (!hinted.empty() && chance() < kHintChance)
            target = hinted[random_.range(0, static_cast<int>(hinted.size()))];
        else
            target = &a.targets[random_.range(0, static_cast<int>(a.targets.size()))];

        // A hint with a drop target is always dragged there, without a draw between tap, hold and
        // drag.
        if (target->dropOn)
            return "drag " + word(target->name) + " to " +
                   word(scriptNameOf(engine_, *target->dropOn)) + " " +
                   secondsText(between(kMinDrag, kMaxDrag));
        // Chances of tap and hold; the rest is a drag.
        float tap = 0.5f, hold = 0.3f;
        if (target->kind == TargetKind::Control)
            tap = 0.85f, hold = 0.15f;
        else if (target->kind == TargetKind::Draggable)
            tap = 0.15f, hold = 0.15f;
        // One number decides among the three. A value of 0.6 taps a control (below 0.85), holds a
        // pressable (between 0.5 and 0.8) and drags a draggable (above 0.3). A control's shares
        // add up to 1, which leaves none for a drag.
        float r = chance();
        if (r < tap)
            return "tap " + word(target->name);
        if (r < tap + hold)
            return "hold " + word(target->name) + " " + secondsText(between(kMinHold, kMaxHold));
        return dragStep(*target);
    }

    std::string dragStep(const ActionTarget& from) {
        std::string seconds = secondsText(between(kMinDrag, kMaxDrag));
        std::vector<ActionTarget> drops = dropTargets(play_, *from.object);
        if (drops.empty()) {
            int dx = static_cast<int>(between(-kFreeDragPixels, kFreeDragPixels));
            int dy = static_cast<int>(between(-kFreeDragPixels, kFreeDragPixels));
            return "drag " + word(from.name) + " by " + std::to_string(dx) + " " +
                   std::to_string(dy) + " " + seconds;
        }
        const ActionTarget* drop = &drops[random_.range(0, static_cast<int>(drops.size()))];
        // The random pick above may be the nearest one too, so with three colliders the nearest
        // gets 0.7 + 0.3 / 3, or about 0.8.
        if (chance() < kNearestDropChance) {
            // Squared screen distance from where the drag starts.
            auto distance = [&](const ActionTarget& t) {
                Vec2 d = t.point - from.point;
                return d.x * d.x + d.y * d.y;
            };
            drop = &*std::min_element(drops.begin(), drops.end(),
                                      [&](const ActionTarget& x, const ActionTarget& y) {
                                          return distance(x) < distance(y);
                                      });
        }
        return "drag " + word(from.name) + " to " + word(drop->name) + " " + seconds;
    }

    // Waits are played directly and do not count as actions. They are recorded in frames, so the
    // replay has no seconds to round: waits of 13 and 20 frames in a row become the one line
    // "frames 33".
    void wait(double seconds) {
        // The last wait stops at the end of the run (one frame at least).
        int n = std::min(framesFor(seconds), framesFor(options_.seconds - now()));
        play_.frames(n);
        // Consecutive waits are one line of the replay.
        if (!lines_.empty() && lines_.back().rfind("frames ", 0) == 0)
            lines_.back() = "frames " + std::to_string(std::stoi(lines_.back().substr(7)) + n);
        else
            lines_.push_back("frames " + std::to_string(n));
    }

    // Plays one script line, as the replay will.
    void act(const std::string& line) {
        // Recorded before it is run, so that a line that fails is the last one in the replay.
        lines_.push_back(line);
        ++result_.actions;
        if (std::optional<ScriptFailure> failure = runPlayScriptText(play_, line, "monkey"))
            found("harness", "\"" + line + "\": " + failure->message);
    }

    // Compares the state after a turn with what the last call saw, so a scene or panel that came
    // and went within one turn goes unnoticed. Log entries are read from where the last call
    // stopped.
    void observe() {
        std::string scene = engine_.scenes().activeName();
        if (scene != scene_) {
            scene_ = scene;
            report_ << "monkey scene name=" << reportValue(scene) << " at=" << fixed(now(), 2) << "\n";
            auto& seen = result_.scenesVisited;
            if (std::find(seen.begin(), seen.end(), scene) == seen.end())
                seen.push_back(scene);
        }
        bool panel = endPanelShown(engine_);
        // Only the change from hidden to shown counts, so a panel that stays up for many turns is
        // one.
        if (panel && !endPanel_) {
            ++result_.endPanels;
            report_ << "monkey end-panel scene=" << reportValue(scene) << " at=" << fixed(now(), 2)
                    << "\n";
        }
        endPanel_ = panel;
        const std::vector<LogEntry>& entries = log::entries();
        if (entries.size() < logSeen_)
            logSeen_ = 0;  // the record was cleared
        for (; logSeen_ < entries.size() && !result_.finding; ++logSeen_) {
            if (entries[logSeen_].level == LogLevel::Error)
                noteError(entries[logSeen_].text);
        }
    }

    // The first allowed text found in the error decides. The report line comes once per allowed
    // text, not per message: with "Missing scene" allowed, errors about two different scenes give
    // one line.
    void noteError(const std::string& text) {
        for (const std::string& allowed : options_.allowedErrors) {
            if (text.find(allowed) == std::string::npos)
                continue;
            if (std::find(allowedSeen_.begin(), allowedSeen_.end(), allowed) == allowedSeen_.end()) {
                allowedSeen_.push_back(allowed);
                report_ << "monkey allowed-error scene=" << reportValue(engine_.scenes().activeName())
                        << " at=" << fixed(now(), 2) << " detail=" << reportValue(text) << "\n";
            }
            return;
        }
        found("script-error", text);
    }

    // Only the first finding is kept. A step that fails and also logs an error is a harness
    // finding, because act gets here before observe reads the log.
    void found(const std::string& kind, const std::string& detail) {
        if (result_.finding)
            return;
        result_.finding = MonkeyFinding{kind, engine_.scenes().activeName(), now(), detail};
        report_ << "monkey finding kind=" << kind << " scene=" << reportValue(result_.finding->scene)
                << " at=" << fixed(now(), 2) << " seed=" << options_.seed
                << " detail=" << reportValue(detail) << "\n";
    }

    void finish() {
        std::string script;
        script += "# Random player, seed " + std::to_string(options_.seed) + ", step " +
                  fixed(engine_.fixedStep(), 6) + " s, " + std::to_string(result_.actions) +
                  " actions.\n";
        script += "# Replay: squishlab --headless --seed " + std::to_string(options_.seed) +
                  (options_.launchArguments.empty() ? "" : " " + options_.launchArguments) +
                  " --script THIS_FILE\n";
        if (const auto& f = result_.finding) {
            script += "# Finding: " + f->kind + " in scene \"" + f->scene + "\" at " +
                      fixed(f->at, 2) + " s: " + f->detail + "\n";
            script += "# The last line fails while the fault is there; once it is mended\n";
            script += "# the script passes and can stay as a regression test.\n";
        }
        for (const std::string& line : lines_)
            script += line + "\n";
        // A harness finding gets no check of its own, since its last recorded line is already the
        // one that fails.
        if (const auto& f = result_.finding) {
            if (f->kind == "dead-end") {
                script += "expect actionable\n";
            } else if (f->kind == "script-error") {
                // A second more: an error from work on another thread (a
                // download) may come a little later in the replay.
                script += "seconds 1\n";
                std::string text = scriptText(f->detail);
                // An error text that begins with a quote leaves nothing to search for, so the
                // check falls back to any error at all.
                script += text.empty() ? "expect no errors\n" : "expect no error " + text + "\n";
            }
        }
        result_.replayScript = script;

        if (result_.finding && !options_.replayFile.empty()) {
            // Binary mode keeps the line ends as written. A file that cannot be opened also fails
            // the test of good(), and is reported rather than thrown.
            std::ofstream out(options_.replayFile, std::ios::binary);
            out << script;
            if (out.good())
                report_ << "monkey replay file=" << reportValue(options_.replayFile.string()) << "\n";
            else
                report_ << "monkey replay-failed file=" << reportValue(options_.replayFile.string())
                        << "\n";
        }
        report_ << "monkey done seed=" << options_.seed << " seconds=" << fixed(result_.seconds, 2)
                << " actions=" << result_.actions
                << " scenes=" << result_.scenesVisited.size()
                << " end-panels=" << result_.endPanels
                << " findings=" << (result_.finding ? 1 : 0) << "\n";
    }

    Play& play_;
    Engine& engine_;
    const MonkeyOptions& options_;
    std::ostream& report_;
    RandomSource random_;
    size_t logSeen_;
    double start_;
    std::string scene_;
    bool endPanel_ = false;
    // Set while the game is in a dead state: the time that state was first seen.
    std::optional<double> stuckSince_;
    std::vector<std::string> allowedSeen_;
    // The replay so far; act and wait add to it in the order played.
    std::vector<std::string> lines_;
    MonkeyResult result_;
};

// The reset comes before the new engine exists, so scripts in the first scene do not see values
// left by an earlier game.
std::unique_ptr<Play> freshGame(PlayOptions playOptions, const std::string& scene) {
    resetAllClassWide();
    return scene.empty() ? Play::startGame(std::move(playOptions))
                         : Play::startScene(scene, std::move(playOptions));
}

}  // namespace

MonkeyResult runMonkey(Play& play, const MonkeyOptions& options, std::ostream& report) {
    return Monkey(play, options, report).run();
}

MonkeyResult runMonkeyOnFreshGame(PlayOptions playOptions, const std::string& scene,
                                  const MonkeyOptions& options, std::ostream& report) {
    // A copy, because launchArguments may be filled in. It lives until runMonkey returns, which
    // the reference kept by Monkey needs.
    MonkeyOptions o = options;
    // Arguments given by the caller stay as they are. Otherwise they are built here, before
    // playOptions is moved away: another content folder and a scene Level2 give --content-dir
    // "DIR" --scene "Level2".
    if (o.launchArguments.empty()) {
        // The app starts the same game with these.
        if (playOptions.contentDir != sourceDir())
            o.launchArguments = "--content-dir \"" + playOptions.contentDir.string() + "\"";
        if (!scene.empty())
            o.launchArguments += (o.launchArguments.empty() ? "" : " ") + std::string("--scene \"") +
                                 scene + "\"";
    }
    playOptions.seed = options.seed;
    std::unique_ptr<Play> play = freshGame(std::move(playOptions), scene);
    return runMonkey(*play, o, report);
}

// Returns nothing when the script passes. The seed replaces the one in playOptions; the scene,
// content and step must be those of the recorded run for the frames to line up.
std::optional<ScriptFailure> replayOnFreshGame(PlayOptions playOptions, const std::string& scene,
                                               uint64_t seed, const std::string& script) {
    playOptions.seed = seed;
    std::unique_ptr<Play> play = freshGame(std::move(playOptions), scene);
    return runPlayScriptText(*play, script, "replay");
}

}  // namespace sl
