#include "platform/harness/play_script.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/ads/ads_system.h"
#include "platform/harness/affordances.h"
#include "platform/harness/play.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/scene_manager.h"

namespace sl {
namespace {

struct Words {
    std::vector<std::string> items;
    std::string rest(size_t from) const {  // the words from `from` on, joined
        std::string s;
        for (size_t i = from; i < items.size(); ++i)
            s += (i > from ? " " : "") + items[i];
        return s;
    }
};

// The simulator's screen of the running game, or a clear failure.
ads::SimulatedAdScreen& simulatorScreen(Play& p) {
    ads::AdsSystem* system = p.engine().system<ads::AdsSystem>();
    ads::SimulatedAdScreen* screen = system ? system->simulatedScreen() : nullptr;
    if (!screen)
        throw HarnessError(
            "the advert simulator is not running (tests with advert fakes answer "
            "through the fakes)");
    return *screen;
}

void answerAdvertSimulator(Play& p, const std::string& action) {
    ads::SimulatedAdScreen& screen = simulatorScreen(p);
    const ads::AdOverlayView& view = screen.view();
    if (action == "accept" || action == "decline") {
        if (!view.consentDialogVisible)
            throw HarnessError("no consent dialog is on screen");
        action == "accept" ? screen.acceptConsent() : screen.declineConsent();
    } else if (action == "close") {
        if (!screen.cardShowing())
            throw HarnessError("no advert card is on screen");
        screen.closeCard();
    } else {
        if (!view.ratePopupVisible)
            throw HarnessError("no rate popup is on screen");
        screen.closeRatePopup();
    }
}

// Splits on spaces; "double quotes" keep spaces inside one word.
bool splitWords(const std::string& line, Words& out, std::string& error) {
    std::string word;
    bool inQuotes = false, haveWord = false;
    for (char c : line) {
        if (c == '"') {
            inQuotes = !inQuotes;
            haveWord = true;
        } else if (!inQuotes && (c == ' ' || c == '\t' || c == '\r')) {
            if (haveWord)
                out.items.push_back(word);
            word.clear();
            haveWord = false;
        } else {
            word += c;
            haveWord = true;
        }
    }
    if (inQuotes) {
        error = "a quote is not closed";
        return false;
    }
    if (haveWord)
        out.items.push_back(word);
    return true;
}

bool parseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

bool parseInteger(const std::string& s, int& out) {
    double d;
    if (!parseNumber(s, d) || d != std::floor(d) || std::fabs(d) > 2147483647.0)
        return false;
    out = static_cast<int>(d);
    return true;
}

bool parseCount(const std::string& s, int& out) {
    double d;
    if (!parseNumber(s, d) || d < 0 || d != std::floor(d))
        return false;
    out = static_cast<int>(d);
    return true;
}

using Step = std::function<void(Play&)>;

// A finished command: a step to run, or an error.
struct Parsed {
    Parsed(Step s) : step(std::move(s)) {}
    Parsed(std::nullptr_t, std::string e) : error(std::move(e)) {}
    Step step;
    std::string error;
};

Parsed fail(std::string message) {
    return {nullptr, std::move(message)};
}

// Takes a trailing "finger N" off the words.
bool takeFinger(Words& w, int& finger, std::string& error) {
    finger = 0;
    size_t n = w.items.size();
    if (n >= 2 && w.items[n - 2] == "finger") {
        if (!parseCount(w.items[n - 1], finger)) {
            error = "finger takes a whole number, got " + w.items[n - 1];
            return false;
        }
        w.items.resize(n - 2);
    }
    return true;
}

void expectTrue(bool ok, const std::string& message) {
    if (!ok)
        throw HarnessError(message);
}

Parsed parseCommand(Words w) {
    const std::string verb = w.items[0];
    auto usage = [&](const char* form) { return fail("usage: " + std::string(form)); };
    int finger = 0;
    std::string error;
    if (verb == "tap" || verb == "press" || verb == "hold" || verb == "drag" || verb == "release") {
        if (!takeFinger(w, finger, error))
            return fail(error);
    }
    const std::vector<std::string> a = w.items;  // a[0] is the verb
    const size_t count = a.size();
    double num = 0, num2 = 0;
    int whole = 0;

    if (verb == "scene") {
        if (count != 2)
            return usage("scene NAME");
        std::string name = a[1];
        return {[name](Play& p) {
            if (!p.engine().scenes().hasScene(name))
                throw HarnessError("no scene named \"" + name + "\"");
            if (!p.engine().scenes().loadNow(name))
                throw HarnessError("scene \"" + name + "\" failed to load");
        }};
    }
    if (verb == "frames") {
        if (count != 2 || !parseCount(a[1], whole))
            return usage("frames N");
        return {[whole](Play& p) { p.frames(whole); }};
    }
    if (verb == "seconds") {
        if (count != 2 || !parseNumber(a[1], num) || num < 0)
            return usage("seconds S");
        return {[num](Play& p) { p.seconds(num); }};
    }
    if (verb == "tap") {
        if (count != 2)
            return usage("tap OBJECT [finger N]");
        std::string o = a[1];
        return {[o, finger](Play& p) { p.tap(o, finger); }};
    }
    if (verb == "press") {
        if (count != 2)
            return usage("press OBJECT [finger N]");
        std::string o = a[1];
        return {[o, finger](Play& p) { p.press(o, finger); }};
    }
    if (verb == "release") {
        if (count == 1)
            return {[finger](Play& p) { p.release(finger); }};
        if (count == 3 && a[1] == "on") {
            std::string o = a[2];
            return {[o, finger](Play& p) { p.releaseOn(o, finger); }};
        }
        return usage("release [on OBJECT] [finger N]");
    }
    if (verb == "hold") {
        if (count != 3 || !parseNumber(a[2], num) || num < 0)
            return usage("hold OBJECT SECONDS [finger N]");
        std::string o = a[1];
        return {[o, num, finger](Play& p) { p.hold(o, num, finger); }};
    }
    if (verb == "drag") {
        // drag A to B [S] | drag A by DX DY [S]
        if (count >= 4 && a[2] == "to" && count <= 5) {
            num = 0.5;
            if (count == 5 && (!parseNumber(a[4], num) || num < 0))
                return fail("drag takes a time in seconds, got " + a[4]);
            std::string from = a[1], to = a[3];
            return {[from, to, num, finger](Play& p) { p.drag(from, to, num, finger); }};
        }
        if (count >= 5 && a[2] == "by" && count <= 6) {
            if (!parseNumber(a[3], num) || !parseNumber(a[4], num2))
                return fail("drag by takes two numbers of pixels, got " + a[3] + " " + a[4]);
            double s = 0.5;
            if (count == 6 && (!parseNumber(a[5], s) || s < 0))
                return fail("drag takes a time in seconds, got " + a[5]);
            std::string o = a[1];
            Vec2 d{static_cast<float>(num), static_cast<float>(num2)};
            return {[o, d, s, finger](Play& p) { p.dragBy(o, d, s, finger); }};
        }
        return usage("drag OBJECT to OBJECT [SECONDS] | drag OBJECT by DX DY [SECONDS]");
    }
    if (verb == "back") {
        whole = 1;
        if (count > 2 || (count == 2 && !parseCount(a[1], whole)))
            return usage("back [FRAMES]");
        return {[whole](Play& p) { p.back(whole); }};
    }
    if (verb == "click") {
        if (count != 2)
            return usage("click CONTROL");
        std::string c = a[1];
        return {[c](Play& p) { p.click(c); }};
    }
    if (verb == "advert") {
        // Answers the offline advert simulator the way a player does in the
        // window: the consent dialog's buttons, a card's close button, the
        // rate popup. Fails when that dialog is not on screen.
        static const char* const kUsage = "advert accept|decline|close|close-rate";
        if (count != 2)
            return usage(kUsage);
        std::string action = a[1];
        if (action != "accept" && action != "decline" && action != "close" &&
            action != "close-rate")
            return usage(kUsage);
        return {[action](Play& p) { answerAdvertSimulator(p, action); }};
    }
    if (verb == "pref") {
        // Sets up saved progress, e.g. coins to spend: a whole number is
        // written as an integer, anything else as text.
        if (count != 3)
            return usage("pref KEY VALUE");
        std::string key = a[1], value = a[2];
        if (parseInteger(value, whole))
            return {[key, whole](Play& p) { p.prefs().setInt(key, whole); }};
        return {[key, value](Play& p) { p.prefs().setString(key, value); }};
    }
    if (verb == "expect") {
        if (count < 2)
            return usage("expect scene|pref|active|inactive|log ...");
        const std::string& what = a[1];
        if (what == "scene") {
            if (count != 3)
                return usage("expect scene NAME");
            std::string name = a[2];
            return {[name](Play& p) {
                std::string active = p.activeScene();
                expectTrue(active == name, "expected scene \"" + name +
                                               "\", the active scene is \"" + active + "\"");
            }};
        }
        if (what == "pref") {
            if (count != 4)
                return usage("expect pref KEY VALUE");
            std::string key = a[2], value = a[3];
            return {[key, value](Play& p) {
                std::string text = p.prefs().getString(key);
                if (text == value)
                    return;
                int asInt = p.prefs().getInt(key);
                int wanted = 0;
                if (parseInteger(value, wanted) && asInt == wanted)
                    return;
                throw HarnessError("expected pref " + key + " to be " + value + ", it is " +
                                   (text.empty() ? std::to_string(asInt) : "\"" + text + "\""));
            }};
        }
        if (what == "active" || what == "inactive") {
            if (count != 3)
                return usage("expect active|inactive OBJECT");
            std::string o = a[2];
            bool wantActive = what == "active";
            return {[o, wantActive](Play& p) {
                bool active = p.find(o) != nullptr;
                expectTrue(active == wantActive, "expected \"" + o + "\" to be " +
                                                     (wantActive ? "active" : "inactive or gone") +
                                                     ", it is " +
                                                     (active ? "active" : "not active"));
            }};
        }
        if (what == "log") {
            if (count < 3)
                return usage("expect log TEXT");
            std::string text = w.rest(2);
            return {[text](Play& p) {
                expectTrue(p.logContains(text), "expected the log to contain \"" + text + "\"");
            }};
        }
        if (what == "actionable") {
            // A dead end is not there: something besides the back key can be
            // acted on, or work is pending, or an end panel is up.
            if (count != 2)
                return usage("expect actionable");
            return {[](Play& p) {
                std::string why;
                if (isStuck(p, why))
                    throw HarnessError("expected something to act on: " + why);
            }};
        }
        if (what == "no") {
            // expect no errors: nothing logged at error level since the run
            // began; expect no error TEXT: no such error containing TEXT.
            std::string text;
            if (count == 3 && a[2] == "errors")
                text = "";
            else if (count >= 4 && a[2] == "error")
                text = w.rest(3);
            else
                return usage("expect no errors | expect no error TEXT");
            return {[text](Play& p) {
                for (const std::string& e : p.errorsLogged()) {
                    if (e.find(text) != std::string::npos)
                        throw HarnessError("expected no error" +
                                           (text.empty() ? std::string("s") : " \"" + text + "\"") +
                                           ", logged: " + e);
                }
            }};
        }
        return fail("unknown expectation \"" + what +
                    "\" (expected scene, pref, active, inactive, log, actionable or no errors)");
    }
    return fail("unknown command \"" + verb + "\"");
}

}  // namespace

std::string ScriptFailure::describe() const {
    return file + ":" + std::to_string(line) + ": " + message;
}

std::optional<ScriptFailure> runPlayScriptText(Play& play, std::string_view text,
                                               const std::string& fileName) {
    struct Line {
        int number;
        Step step;
    };
    std::vector<Line> steps;
    std::istringstream in{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        Words words;
        std::string error;
        if (!splitWords(line, words, error))
            return ScriptFailure{fileName, number, error};
        Parsed parsed = parseCommand(words);
        if (!parsed.step)
            return ScriptFailure{fileName, number, parsed.error};
        steps.push_back({number, std::move(parsed.step)});
    }
    for (const Line& s : steps) {
        try {
            s.step(play);
        } catch (const std::exception& e) {
            return ScriptFailure{fileName, s.number, e.what()};
        }
    }
    return std::nullopt;
}

std::optional<ScriptFailure> runPlayScript(Play& play, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return ScriptFailure{file.string(), 0, "cannot read the script"};
    std::stringstream buffer;
    buffer << in.rdbuf();
    return runPlayScriptText(play, buffer.str(), file.string());
}

}  // namespace sl
