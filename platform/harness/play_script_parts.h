// The pieces the play-script parser shares between its files: a line split
// into words, a parsed command (a step to run, or the error), and the
// number readers. play_script.cpp parses fingers, time, keys and adverts;
// play_script_state.cpp the commands that read and seed the game's state.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sl {

class Play;

namespace script {

struct Words {
    std::vector<std::string> items;
    std::string rest(size_t from) const;  // the words from `from` on, joined
};

using Step = std::function<void(Play&)>;

// A finished command: a step to run, or an error.
struct Parsed {
    Parsed(Step s) : step(std::move(s)) {}
    Parsed(std::nullptr_t, std::string e) : error(std::move(e)) {}
    Step step;
    std::string error;
};

inline Parsed fail(std::string message) {
    return {nullptr, std::move(message)};
}
inline Parsed usage(const std::string& form) {
    return fail("usage: " + form);
}

bool parseNumber(const std::string& s, double& out);
bool parseInteger(const std::string& s, int& out);
bool parseCount(const std::string& s, int& out);  // a whole number, 0 or more

// Throws HarnessError with the message when ok is false.
void expectTrue(bool ok, const std::string& message);

// Whether the words are one of play_script_state.cpp's commands: "expect
// field|classwide|parent|position|near|children|blend|collider|
// interactable|not-interactable|text|material|no log" or "set field|
// classwide".
bool isStateCommand(const Words& w);
Parsed parseStateCommand(const Words& w);

}  // namespace script
}  // namespace sl
