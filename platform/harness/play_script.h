// Play-through scripts: the harness's verbs as text, one command a line,
// for `squishlab --headless --script FILE` (docs/harness.md has the full
// list and an example).
//
//   # a comment
//   scene Kitchen
//   tap "Red Jar"
//   hold Lid 1.5
//   drag Spoon to Bowl 0.5
//   expect pref stars 3
//
// The whole file is read and checked first, so a typo on the last line is
// reported before anything runs. Running stops at the first step that fails;
// the failure names the file and line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sl {

class Play;

struct ScriptFailure {
    std::string file;
    int line = 0;  // 1-based; 0 when the file itself could not be read
    std::string message;

    // "file:line: message" ("file: message" for line 0)
    std::string describe() const;
};

std::optional<ScriptFailure> runPlayScript(Play& play, const std::filesystem::path& file);
// Reads and checks a script without running it (squishlab --check).
std::optional<ScriptFailure> checkPlayScript(const std::filesystem::path& file);
std::optional<ScriptFailure> runPlayScriptText(Play& play, std::string_view text,
                                               const std::string& fileName);

}  // namespace sl
