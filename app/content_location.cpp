/*
 * Turns an optional user choice into a usable content path, or nullopt with a message ready to
 * print. A folder the user names only has to be a directory; the guessed places must contain
 * scenes/build.yaml, and the first one that does wins. The filesystem queries take an error_code,
 * so an unreadable path counts as a "no" instead of throwing.
 */
#include "app/content_location.h"

#include "platform/app/build_folders.h"

#include <system_error>
#include <vector>

namespace sl::app {
namespace {

namespace fs = std::filesystem;

bool holdsContent(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "scenes" / "build.yaml", ec);
}

// Empty when the /proc link cannot be read; locateContent then skips the install folder, which it
// can only work out from the binary's place.
fs::path executablePath() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}

// A build tree has CMakeCache.txt at its top, above or beside the binary.
bool insideBuildTree(const fs::path& binary) {
    std::error_code ec;
    for (fs::path dir = binary.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_regular_file(dir / "CMakeCache.txt", ec))
            return true;
        // The parent of "/" is "/" again, so without this test the walk would never end.
        if (dir == dir.root_path())
            break;
    }
    return false;
}

}  // namespace

std::optional<fs::path> locateContent(const std::string& given, std::string& problem) {
    std::error_code ec;
    if (!given.empty()) {
        if (!fs::is_directory(given, ec)) {
            problem = "content folder " + given +
                      (fs::exists(given, ec) ? " is not a folder" : " does not exist");
            return std::nullopt;
        }
        return fs::path(given);
    }
    const fs::path binary = executablePath();
    std::vector<fs::path> tried;
    if (binary.empty() || insideBuildTree(binary)) {
        const fs::path checkout = sourceDir();
        if (holdsContent(checkout))
            return checkout;
        tried.push_back(checkout);
    }
    if (!binary.empty()) {
        // Dropping two path parts removes the file name and its folder: /usr/bin/game leads to
        // /usr/share/squishlab.
        const fs::path installed = binary.parent_path().parent_path() / "share" / "squishlab";
        if (holdsContent(installed))
            return installed;
        tried.push_back(installed);
    }
    problem = "cannot find the game's content (scenes/build.yaml); looked in";
    for (const fs::path& p : tried)
        problem += " " + p.string();
    problem += "; pass --content-dir DIR";
    return std::nullopt;
}

}  // namespace sl::app
