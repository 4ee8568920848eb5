/*
 * Turns a play script, one command a line, into calls on a Play. The text is split into words,
 * each command line is parsed into a step (a function taking a Play) or an error, and the steps
 * then run in order against one game. Parsing finishes before the first step runs, so a bad line
 * anywhere leaves the game untouched. Object names and screen points are looked up when a step
 * runs, since earlier steps may create, move or remove the objects. A step reports failure by
 * throwing, which the runner turns into a ScriptFailure holding the file, the line number and the
 * message.
 */
#include "platform/harness/play_script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "platform/ads/ads_system.h"
#include "platform/core/log.h"
#include "platform/harness/affordances.h"
#include "platform/harness/play.h"
#include "platform/harness/play_script_parts.h"
#include "platform/input/key_code.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/scene_manager.h"

namespace sl {
namespace script {

// Joins the words from index from onwards with single spaces, so free text at the end of a command
// needs no quotes. Runs of spaces between unquoted words shrink to one, as splitting already
// dropped them; a quoted word keeps its inner spaces. An index past the end gives an empty string.
std::string Words::rest(size_t from) const {
    std::string s;
    for (size_t i = from; i < items.size(); ++i)
        s += (i > from ? " " : "") + items[i];
    return s;
}

// True when the whole string is one finite number: strtod must stop at the terminator, so "5px"
// fails, and "inf", "nan" or an overflowing "1e999" fail isfinite. The empty string needs its own
// test, because there strtod stops at the terminator too. out is written even when the result is
// false.
bool parseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

// Accepts any spelling of a whole number, so "1e3" gives 1000 and "3.0" gives 3. The range is
// tested before the cast, because casting a double that does not fit an int is undefined. The
// limit is symmetric, so -2147483648 is turned down. out is left alone on failure.
bool parseInteger(const std::string& s, int& out) {
    double d;
    if (!parseNumber(s, d) || d != std::floor(d) || std::fabs(d) > 2147483647.0)
        return false;
    out = static_cast<int>(d);
    return true;
}

// As parseInteger, but negative numbers fail; zero passes, as finger 0 needs. out keeps its
// earlier value on failure.
bool parseCount(const std::string& s, int& out) {
    double d;
    if (!parseNumber(s, d) || d < 0 || d != std::floor(d) || d > 2147483647.0)
        return false;
    out = static_cast<int>(d);
    return true;
}

// Throwing is how an expectation fails: runPlayScriptText catches the exception and adds the line
// number. The message is built by the caller even when the check holds.
void expectTrue(bool ok, const std::string& message) {
    if (!ok)
        throw HarnessError(message);
}

}  // namespace script

namespace {

using namespace script;

// Splits on spaces; "double quotes" keep spaces inside one word.
bool splitWords(const std::string& line, Words& out, std::string& error) {
    std::string word;
    bool inQuotes = false, haveWord = false;
    for (char c : line) {
        if (c == '"') {
            inQuotes = !inQuotes;
            // An opening quote already counts as a word, so "" yields an empty word instead of
            // vanishing. Quotes may also start or end inside a word: a"b c"d becomes the single
            // word ab cd.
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
    // Words before the open quote may already be in out, so the caller must drop out when this
    // returns false.
    if (inQuotes) {
        error = "a quote is not closed";
        return false;
    }
    // The last word has no space after it to push it, so it is added here.
    if (haveWord)
        out.items.push_back(word);
    return true;
}

// Takes a trailing "finger N" off the words.
bool takeFinger(Words& w, int& finger, std::string& error) {
    // The caller gets finger 0 when no finger is named. For tap Ball finger 2 the words shrink to
    // tap Ball and finger becomes 2, so the word counts tested later do not depend on whether a
    // finger was given.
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

// Needs at least one word, which parseScript ensures by skipping blank lines. The steps returned
// capture their values by copy, because they run after these words are gone. Checks that need no
// game, such as word counts, numbers and key names, belong here, so that they fail before anything
// runs.
Parsed parseCommand(Words w) {
    const std::string verb = w.items[0];
    int finger = 0;
    std::string error;
    // State commands are tried first, so a line isStateCommand claims does not reach the verbs
    // below.
    if (isStateCommand(w))
        return parseStateCommand(w);
    if (verb == "move") {
        // move [finger N] to OBJECT [S] | move [finger N] by DX DY [S]
        std::vector<std::string> m(w.items.begin() + 1, w.items.end());
        // Here the finger comes straight after the verb, not at the end. Once it is erased both
        // spellings look alike: move finger 1 to Ball 0.5 leaves to Ball 0.5, three words, with
        // finger 1.
        if (m.size() >= 2 && m[0] == "finger") {
            if (!parseCount(m[1], finger))
                return fail("finger takes a whole number, got " + m[1]);
            m.erase(m.begin(), m.begin() + 2);
        }
        // With no time given s stays 0, which moveFingerTo runs as a single frame.
        double s = 0, dx = 0, dy = 0;
        if ((m.size() == 2 || m.size() == 3) && m[0] == "to") {
            if (m.size() == 3 && (!parseNumber(m[2], s) || s < 0))
                return fail("move takes a time in seconds, got " + m[2]);
            std::string o = m[1];
            return {[o, s, finger](Play& p) { p.moveFingerTo(p.screenPointOf(o), s, finger); }};
        }
        if ((m.size() == 3 || m.size() == 4) && m[0] == "by") {
            if (!parseNumber(m[1], dx) || !parseNumber(m[2], dy))
                return fail("move by takes two numbers of pixels, got " + m[1] + " " + m[2]);
            if (m.size() == 4 && (!parseNumber(m[3], s) || s < 0))
                return fail("move takes a time in seconds, got " + m[3]);
            Vec2 d{static_cast<float>(dx), static_cast<float>(dy)};
            // The offset is added to where the finger is when the step runs, so two moves by 10 0
            // in a row end 20 pixels to the right of the start.
            return {[d, s, finger](Play& p) {
                p.moveFingerTo(p.fingerPosition(finger) + d, s, finger);
            }};
        }
        return usage("move [finger N] to OBJECT [SECONDS] | move [finger N] by DX DY [SECONDS]");
    }
    // Must come before the plain press below, which would otherwise read together as the name of
    // an object.
    if (verb == "press" && w.items.size() >= 2 && w.items[1] == "together") {
        if (w.items.size() < 3)
            return usage("press together OBJECT OBJECT2 ...");
        std::vector<std::string> objects(w.items.begin() + 2, w.items.end());
        return {[objects](Play& p) { p.pressTogether(objects); }};
    }
    if (verb == "release" && w.items.size() == 2 && w.items[1] == "all")
        return {[](Play& p) { p.releaseAll(); }};
    if (verb == "key") {
        KeyCode key;
        double s = 0;
        if (w.items.size() < 2 || w.items.size() > 3)
            return usage("key NAME [SECONDS]");
        // The name is looked up while parsing, so a misspelt key stops the script before its first
        // step.
        if (!keyCodeFromName(w.items[1], key))
            return fail("no key named \"" + w.items[1] + "\" (Escape, Return, Space, ...)");
        if (w.items.size() == 3 && (!parseNumber(w.items[2], s) || s < 0))
            return fail("key takes a time in seconds, got " + w.items[2]);
        return {[key, s](Play& p) { p.key(key, s); }};
    }
    if (verb == "tilt") {
        double g[3];
        if (w.items.size() != 4 || !parseNumber(w.items[1], g[0]) ||
            !parseNumber(w.items[2], g[1]) || !parseNumber(w.items[3], g[2]))
            return usage("tilt X Y Z");
        Vec3 v{static_cast<float>(g[0]), static_cast<float>(g[1]), static_cast<float>(g[2])};
        return {[v](Play& p) { p.tilt(v); }};
    }
    if (verb == "instance") {
        if (w.items.size() != 2)
            return usage("instance RESOURCE");
        std::string r = w.items[1];
        return {[r](Play& p) { p.instance(r); }};
    }
    // These verbs take their finger from the end of the line, and it must come off before the
    // words are counted. tap Ball by 5 0 finger 1 has seven words; after this it has five, the
    // count the by form tests for.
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
        return {[name](Play& p) { p.loadScene(name); }};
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
        if (count == 5 && a[2] == "by") {
            if (!parseNumber(a[3], num) || !parseNumber(a[4], num2))
                return fail("tap by takes two numbers of pixels, got " + a[3] + " " + a[4]);
            std::string o = a[1];
            Vec2 d{static_cast<float>(num), static_cast<float>(num2)};
            return {[o, d, finger](Play& p) { p.tapBy(o, d, finger); }};
        }
        if (count != 2)
            return usage("tap OBJECT [by DX DY] [finger N]");
        std::string o = a[1];
        return {[o, finger](Play& p) { p.tap(o, finger); }};
    }
    if (verb == "press") {
        if (count == 5 && a[2] == "by") {
            if (!parseNumber(a[3], num) || !parseNumber(a[4], num2))
                return fail("press by takes two numbers of pixels, got " + a[3] + " " + a[4]);
            std::string o = a[1];
            Vec2 d{static_cast<float>(num), static_cast<float>(num2)};
            // The object gives the starting point and the press lands at the offset from it, so
            // the finger may well touch something else or nothing.
            return {[o, d, finger](Play& p) { p.pressAt(p.screenPointOf(o) + d, finger); }};
        }
        if (count != 2)
            return usage("press OBJECT [by DX DY] [finger N]");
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
            // Half a second unless a fifth word replaces it: drag A to B is four words, drag A to
            // B 2 is five and takes two seconds.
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
        if (count >= 4 && a[2] == "through") {
            // drag A through B C ... [S]: the last word is the time when a number
            std::vector<std::string> names(a.begin() + 3, a.end());
            double s = 0.5;
            // A lone word after through is kept as an object even when it reads as a number: drag
            // A through 2 ends on the object named 2.
            if (names.size() >= 2 && parseNumber(names.back(), s)) {
                if (s < 0)
                    return fail("drag takes a time in seconds, got " + names.back());
                names.pop_back();
            }
            // The object the finger lands on leads the list, so the path has at least two points.
            names.insert(names.begin(), a[1]);
            return {[names, s, finger](Play& p) {
                // Every point is worked out before the finger lands, so an object that moves
                // during the drag is not followed, and an unknown name throws before the press.
                std::vector<Vec2> points;
                for (const std::string& n : names)
                    points.push_back(p.screenPointOf(n));
                p.dragPath(points, s, finger);
            }};
        }
        return usage(
            "drag OBJECT to OBJECT [SECONDS] | drag OBJECT by DX DY [SECONDS] | drag OBJECT "
            "through A B ... [SECONDS]");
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
        // A misspelt action fails while parsing; whether the matching dialog is up is known only
        // when the step runs.
        if (action != "accept" && action != "decline" && action != "close" &&
            action != "close-rate")
            return usage(kUsage);
        return {[action](Play& p) { p.advert(action); }};
    }
    if (verb == "pref") {
        // Sets up saved progress, e.g. coins to spend: a whole number is
        // written as an integer, anything else as text.
        if (count != 3)
            return usage("pref KEY VALUE");
        std::string key = a[1], value = a[2];
        // The value alone decides the type, and quotes make no difference because splitting
        // removed them: 007 and "7" are both stored as the integer 7, while 1.5 is stored as text.
        if (parseInteger(value, whole))
            return {[key, whole](Play& p) { p.prefs().setInt(key, whole); }};
        return {[key, value](Play& p) { p.prefs().setString(key, value); }};
    }
    if (verb == "expect") {
        if (count < 2)
            return usage(
                "expect scene|pref|active|inactive|log|field|classwide|parent|position|"
                "near|children|blend|collider|interactable|not-interactable|text|"
                "material|no log|no errors|no error|actionable ...");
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
                // The stored text is compared first. If it differs and the wanted value is a whole
                // number, the integer reading is compared by value, so a wanted 07 matches a
                // stored integer 7.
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
                // A name that matches nothing counts as inactive, so expect inactive passes for a
                // destroyed object as well as for one switched off.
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
            // The words are joined again, so expect log level done looks for "level done" without
            // quotes.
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
                // isStuck supplies the reason in why, which goes into the failure message.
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
                // The failure quotes the first matching entry; later ones are not listed.
                for (const std::string& e : p.errorsLogged()) {
                    if (e.find(text) != std::string::npos)
                        throw HarnessError("expected no error" +
                                           (text.empty() ? std::string("s") : " \"" + text + "\"") +
                                           ", logged: " + e);
                }
            }};
        }
        return fail("unknown expectation \"" + what + "\" (docs/harness.md lists them)");
    }
    return fail("unknown command \"" + verb + "\"");
}

}  // namespace

std::string ScriptFailure::describe() const {
    return file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message;
}

namespace {

// Keeps a step with its line in the file, so a failure while running can still name the place.
struct Line {
    int number;
    Step step;
};

// Reads and checks every line; the first line that does not parse fails.
std::optional<ScriptFailure> parseScript(std::string_view text, const std::string& fileName,
                                         std::vector<Line>& steps) {
    std::istringstream in{std::string(text)};
    std::string line;
    // The number goes up for blank and comment lines too, so it matches what an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        size_t first = line.find_first_not_of(" \t\r");
        // A # starts a comment only as the first visible character; later in a line it is part of
        // a word.
        if (first == std::string::npos || line[first] == '#')
            continue;
        Words words;
        std::string error;
        if (!splitWords(line, words, error))
            return ScriptFailure{fileName, number, error};
        Parsed parsed = parseCommand(words);
        // An empty step marks a line that did not parse; the reason is then in parsed.error.
        if (!parsed.step)
            return ScriptFailure{fileName, number, parsed.error};
        steps.push_back({number, std::move(parsed.step)});
    }
    return std::nullopt;
}

std::optional<ScriptFailure> readScriptFile(const std::filesystem::path& file, std::string& text) {
    // A mistyped path must not pass as a script with nothing in it.
    std::error_code ec;
    // The error_code form reports trouble instead of throwing. Links are followed, so a link to a
    // regular file is accepted.
    std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status))
        return ScriptFailure{
            file.string(), 0,
            "cannot read the script: " + (ec ? ec.message() : std::string("no such file"))};
    // Refused before opening, because on some platforms a folder opens as a stream without error
    // and then reads as nothing.
    if (std::filesystem::is_directory(status))
        return ScriptFailure{file.string(), 0, "cannot read the script: it is a folder"};
    if (!std::filesystem::is_regular_file(status))
        return ScriptFailure{file.string(), 0, "cannot read the script: it is not a regular file"};
    // Binary mode keeps the bytes as they are; a carriage return at a line's end is dropped later
    // as a word separator.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return ScriptFailure{file.string(), 0,
                             "cannot read the script: " + std::string(std::strerror(errno))};
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return std::nullopt;
}

}  // namespace

// Reads and parses without a game and throws the steps away. No value returned means every line
// parsed; it says nothing about whether the named objects or scenes exist.
std::optional<ScriptFailure> checkPlayScript(const std::filesystem::path& file) {
    std::string text;
    if (auto failure = readScriptFile(file, text))
        return failure;
    std::vector<Line> steps;
    return parseScript(text, file.string(), steps);
}

std::optional<ScriptFailure> runPlayScriptText(Play& play, std::string_view text,
                                               const std::string& fileName) {
    std::vector<Line> steps;
    if (auto failure = parseScript(text, fileName, steps))
        return failure;
    // A script of blank lines and comments succeeds, so the warning is the one sign that nothing
    // was tested.
    if (steps.empty())
        log::warning("Script " + fileName + " ran no step: it holds no commands");
    for (const Line& s : steps) {
        // The first step that throws ends the run. Nothing is undone: the game stays as the
        // earlier steps left it, including fingers they pressed and did not lift.
        try {
            s.step(play);
        } catch (const std::exception& e) {
            return ScriptFailure{fileName, s.number, e.what()};
        }
    }
    return std::nullopt;
}

std::optional<ScriptFailure> runPlayScript(Play& play, const std::filesystem::path& file) {
    std::string text;
    if (auto failure = readScriptFile(file, text))
        return failure;
    return runPlayScriptText(play, text, file.string());
}

}  // namespace sl
