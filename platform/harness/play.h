// The play-through harness: drives a running game the way a child would,
// for tests and for `squishlab --headless --script FILE`.
//
// Everything is simulated: frames run at the fixed step with the seeded
// random source, and fingers are fed through the input device queue. Fingers
// aim at objects by name, at the object's projected screen point (the centre
// of its collider's bounds, else its position, through the main camera; or
// the centre of its UI rect once the UI layer installs a resolver), so no
// test hard-codes pixels.
//
// How many frames each verb runs (a verb always leaves the game between
// frames, ready for the next one):
//   press        1 (the finger's Began frame)
//   release      1 (the Ended frame)
//   tap          2: press, release
//   hold S       round(S / step) frames down (at least 1), then release
//   drag         press, then round(S / step) frames of moves (at least 1)
//                in a straight line, the last one reaching the end, then release
//   back N       N frames with the back key held (at least 1), then 1 up
//   key K S      round(S / step) frames with key K held (at least 1), then 1 up
//   move S       round(S / step) frames of moves (at least 1) of a finger down
//   tilt         1 (the frame that reads the new gravity)
// A failing verb (unknown or inactive object, no camera, off screen)
// throws HarnessError and runs no frame. While the advert simulator shows a
// card, its consent dialog or its rate popup, the window gives every press
// to that overlay; so a finger landing or a click then fails too, saying
// what is on screen, and the caller answers it first (as a player would). A finger aimed at an
// object that another collider covers still lands (the game sees the cover touched), with a warning
// in the log.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/build_folders.h"
#include "platform/app/settings.h"
#include "platform/core/engine.h"
#include "platform/input/input_device.h"

namespace sl {

class PreferenceStore;
namespace ads {
class SimulatedAdScreen;
}

class HarnessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PlayOptions {
    std::filesystem::path contentDir = sourceDir();  // holds scenes/ and resources/
    uint64_t seed = 1;
    float fixedStep = 1.0f / 60.0f;
    Settings settings;
    bool keepDataDir = false;  // keep the fresh data folder after the run
};

class Play {
public:
    // A fresh engine with a new, empty persistent data folder (a temporary
    // folder, removed afterwards), at build index 0 or at one scene.
    static std::unique_ptr<Play> startGame(PlayOptions options = {});
    static std::unique_ptr<Play> startScene(std::string_view scene, PlayOptions options = {});
    // Drives an engine made elsewhere (the app's --script run).
    explicit Play(Engine& engine);
    ~Play();
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;

    Engine& engine() { return *engine_; }
    InputDevice& device();
    const std::filesystem::path& dataDir() const { return engine_->dataDir(); }

    // --- Time ---
    void frames(int count = 1);
    void seconds(double s);
    int framesFor(double seconds) const;  // round(s / step), at least 1

    // --- Aiming ---
    // The screen point a finger uses to touch the object.
    Vec2 screenPointOf(std::string_view object);
    // The object active in the hierarchy with that name or path; throws
    // HarnessError saying whether it is missing or inactive.
    GameObject& object(std::string_view nameOrPath);
    GameObject* find(std::string_view nameOrPath) const;

    // --- Fingers (ids are the caller's; 0 unless several are down) ---
    void press(std::string_view object, int finger = 0);
    void pressAt(Vec2 screenPoint, int finger = 0);
    // Several fingers landing in the same frame, finger i on objects[i].
    void pressTogether(const std::vector<std::string>& objects);
    void moveTo(std::string_view object, int finger = 0);  // one frame
    void moveToPoint(Vec2 screenPoint, int finger = 0);    // one frame
    void release(int finger = 0);
    // Lifts every finger down, in one frame.
    void releaseAll();
    // Moves a finger already down in a straight line over round(S / step)
    // frames (one frame for 0).
    void moveFingerTo(Vec2 screenPoint, double seconds = 0, int finger = 0);
    // A tap DX, DY pixels (y up) away from the object's screen point.
    void tapBy(std::string_view object, Vec2 pixels, int finger = 0);
    // Moves the finger onto the object and lifts it there, in one frame.
    void releaseOn(std::string_view object, int finger = 0);
    void tap(std::string_view object, int finger = 0);
    void tapAt(Vec2 screenPoint, int finger = 0);
    void hold(std::string_view object, double seconds, int finger = 0);
    void holdFrames(std::string_view object, int frames, int finger = 0);
    void drag(std::string_view from, std::string_view to, double seconds = 0.5, int finger = 0);
    void dragBy(std::string_view object, Vec2 pixels, double seconds = 0.5, int finger = 0);
    // Lands on the first point, moves through the others (the time split
    // evenly between segments), lifts at the last.
    void dragPath(const std::vector<Vec2>& points, double seconds = 0.5, int finger = 0);
    Vec2 fingerPosition(int finger) const;
    bool fingerDown(int finger) const { return fingers_.count(finger) > 0; }

    // --- Keys and UI ---
    void back(int heldFrames = 1);
    void key(KeyCode key, double seconds = 0);  // 0: held for one frame
    // Makes the control the input's current selection (as a finger's press
    // does), then clicks it.
    void click(std::string_view control);
    // Sets the device acceleration (in g, as Input::acceleration reads it),
    // then runs one frame.
    void tilt(Vec3 gravity);
    // Answers the offline advert simulator as a player would: "accept" or
    // "decline" the consent dialog, "close" a card, "close-rate" the rate
    // popup. Throws when that dialog is not on screen. Runs no frame.
    void advert(std::string_view action);
    // Lays the stored resource (e.g. "EndPanel") over the scene; throws
    // when there is no such resource.
    GameObject& instance(std::string_view resource);
    // Loads a scene now. At frame 0 the start-up scene (build index 0) runs
    // its first frame before, making the objects that persist across scenes,
    // so a story can begin with the scene it is about.
    void loadScene(std::string_view name);

    // --- Reading the game ---
    std::string activeScene() const;
    PreferenceStore& prefs();
    bool logContains(std::string_view text) const;
    // The error-level entries logged since this Play began.
    std::vector<std::string> errorsLogged() const;

private:
    Play(std::unique_ptr<Engine> owned, std::filesystem::path dataDir, bool keepDataDir);
    static std::unique_ptr<Play> start(std::string_view scene, PlayOptions options);
    void requireUp(int finger) const;
    void requireDown(int finger) const;
    // Throws when an advert overlay would take a press.
    void requireNoAdvertOverlay(std::string_view what) const;
    ads::SimulatedAdScreen& advertScreen();
    void moveAlong(int finger, Vec2 from, Vec2 to, int frames);
    // Logs a warning when another object's collider is in front of the one
    // a finger aims at: the game will see the other one touched.
    void warnIfCovered(std::string_view name, Vec2 point);

    std::unique_ptr<Engine> owned_;
    Engine* engine_;
    std::filesystem::path ownedDataDir_;
    bool keepDataDir_ = false;
    std::map<int, Vec2> fingers_;  // fingers down, at their last point
    size_t logStart_ = 0;          // entries in the log when this Play began
};

}  // namespace sl
