// What the game asks of the device it runs on: quitting, opening an
// address, internet reachability, haptics, the cursor. The desktop
// implementation logs and hands addresses to the system's opener; the
// recording one keeps every call for tests to read.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sl {

enum class HapticKind { Soft, Light, Medium, Continuous, Stop };

class AppServices {
public:
    virtual ~AppServices() = default;
    virtual void openUrl(const std::string& url) = 0;
    virtual bool internetReachable() const = 0;
    virtual void haptic(HapticKind kind) = 0;
    // The window shows or hides the mouse cursor over itself to match.
    virtual void setCursorVisible(bool visible) = 0;
    virtual bool isCursorVisible() const = 0;
};

// Records calls; reachability is a plain switch tests set.
class RecordingAppServices : public AppServices {
public:
    void openUrl(const std::string& url) override { openedUrls.push_back(url); }
    bool internetReachable() const override { return reachable; }
    void haptic(HapticKind kind) override { haptics.push_back(kind); }
    void setCursorVisible(bool visible) override { cursorVisible = visible; }
    bool isCursorVisible() const override { return cursorVisible; }

    bool reachable = false;
    bool cursorVisible = true;
    std::vector<std::string> openedUrls;
    std::vector<HapticKind> haptics;
};

// Desktop: addresses go to xdg-open (started without a shell, the address
// as a single argument), haptics are logged, reachability is the setting.
std::unique_ptr<AppServices> makeDesktopAppServices(bool internetReachable);

}  // namespace sl
