// Where the game finds its content (scenes/, resources/, config/), in order:
//   1. --content-dir DIR, when given;
//   2. the checkout the binary was built from, when the binary still sits
//      in that build tree (a developer's build/release/squishlab);
//   3. the install prefix: <bin>/../share/squishlab (cmake --install, the
//      Debian package).
// A folder counts when it holds scenes/build.yaml.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sl::app {

// The content folder, or nullopt with what was tried in problem.
std::optional<std::filesystem::path> locateContent(const std::string& given,
                                                   std::string& problem);

}  // namespace sl::app
