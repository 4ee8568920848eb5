/*
 * Provides the desktop side of AppServices: web addresses are passed to xdg-open in a separate
 * process, haptics become log lines, and the cursor wish is a remembered flag. Reachability is
 * fixed when makeDesktopAppServices() builds the object.
 */
#include <spawn.h>
#include <sys/wait.h>

#include "platform/app/app_services.h"
#include "platform/core/log.h"

// POSIX leaves it to the program to declare this; it passes the game's environment on to the
// opener.
extern char** environ;

namespace sl {
namespace {

const char* hapticName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Soft:
            return "soft";
        case HapticKind::Light:
            return "light";
        case HapticKind::Medium:
            return "medium";
        case HapticKind::Continuous:
            return "continuous";
        case HapticKind::Stop:
            return "stop";
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new kind is not handled above.
    return "?";
}

class DesktopAppServices : public AppServices {
public:
    explicit DesktopAppServices(bool reachable) : reachable_(reachable) {}

    void openUrl(const std::string& url) override {
        log::info("Opening " + url);
        // Only web addresses are handed on, and never through a shell.
        if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
            log::warning("Not opening an address that is not http(s): " + url);
            return;
        }
        // The argument list must end with a null pointer.
        const char* argv[] = {"xdg-open", url.c_str(), nullptr};
        pid_t pid;
        if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) ==
            0) {
            // Called only after a successful spawn, since pid has no defined value otherwise.
            // WNOHANG returns at once, so the game does not wait for the opener.
            waitpid(pid, nullptr, WNOHANG);
        }
    }
    bool internetReachable() const override { return reachable_; }
    void haptic(HapticKind kind) override { log::info(std::string("Haptic: ") + hapticName(kind)); }
    void setCursorVisible(bool visible) override { cursorVisible_ = visible; }
    bool isCursorVisible() const override { return cursorVisible_; }

private:
    bool reachable_;
    bool cursorVisible_ = true;
};

}  // namespace

std::unique_ptr<AppServices> makeDesktopAppServices(bool internetReachable) {
    return std::make_unique<DesktopAppServices>(internetReachable);
}

}  // namespace sl
