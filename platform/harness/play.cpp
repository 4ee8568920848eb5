/*
 * Drives an engine the way a player would: it aims at named objects, feeds fingers and keys to the
 * input device, and runs frames so that the game sees them. A press or a move checks its
 * preconditions, changes the device, records the finger in fingers_ and then runs one frame; the
 * longer gestures are built from these steps. The checks rely on fingers_, so it must agree with
 * the device. A step that cannot be played throws a HarnessError with the reason.
 */
#include "platform/harness/play.h"

#include <stdlib.h>

#include <cmath>
#include <cstdio>

#include "platform/ads/ads_system.h"
#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/core/log.h"
#include "platform/harness/ui_hooks.h"
#include "platform/input/input_system.h"
#include "platform/input/pointer_pick.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_manager.h"

namespace sl {
namespace {

// mkdtemp creates the folder and replaces the six X in place, so it needs a writable buffer, and
// pattern holds the real path afterwards.
std::filesystem::path makeFreshDataDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "squishlab-play-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw HarnessError("could not create a fresh data folder under " +
                           std::filesystem::temp_directory_path().string());
    return pattern;
}

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string pointText(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
    return buf;
}

}  // namespace

// Borrows a running engine: owned_ and ownedDataDir_ stay empty, so the destructor leaves the
// engine and its data alone.
Play::Play(Engine& engine) : engine_(&engine), logStart_(log::entries().size()) {}

// engine_ is taken from owned_, so owned_ must stay declared before it. The log mark is set after
// the engine is built and before start loads a scene, so errors while loading show up in
// errorsLogged.
Play::Play(std::unique_ptr<Engine> owned, std::filesystem::path dataDir, bool keepDataDir)
    : owned_(std::move(owned)),
      engine_(owned_.get()),
      ownedDataDir_(std::move(dataDir)),
      keepDataDir_(keepDataDir),
      logStart_(log::entries().size()) {}

Play::~Play() {
    // The engine goes first, while its data folder still exists. The error_code overload keeps a
    // failed delete from throwing out of the destructor.
    owned_.reset();
    if (!ownedDataDir_.empty() && !keepDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(ownedDataDir_, ec);
    }
}

std::unique_ptr<Play> Play::startGame(PlayOptions options) {
    return start({}, std::move(options));
}

std::unique_ptr<Play> Play::startScene(std::string_view scene, PlayOptions options) {
    if (scene.empty())
        throw HarnessError("startScene needs a scene name");
    return start(scene, std::move(options));
}

std::unique_ptr<Play> Play::start(std::string_view scene, PlayOptions options) {
    std::filesystem::path dataDir = makeFreshDataDir();
    EngineOptions eo;
    eo.contentDir = options.contentDir;
    eo.dataDir = dataDir;
    eo.seed = options.seed;
    eo.fixedStep = options.fixedStep;
    eo.settings = options.settings;
    // From here the Play owns the engine and the folder, so a throw below shuts the engine down
    // and, without keepDataDir, deletes the folder.
    std::unique_ptr<Play> play(
        new Play(std::make_unique<Engine>(std::move(eo)), dataDir, options.keepDataDir));
    SceneManager& scenes = play->engine().scenes();
    if (!scenes.loadBuildList() || scenes.sceneCount() == 0)
        throw HarnessError("no scenes to play in " + options.contentDir.string());
    std::string first = scene.empty() ? scenes.nameAt(0) : std::string(scene);
    if (!scenes.hasScene(first))
        throw HarnessError("no scene named " + inQuotes(first));
    if (!scenes.loadNow(first))
        throw HarnessError("scene " + inQuotes(first) + " failed to load");
    return play;
}

InputDevice& Play::device() {
    return inputSystem(*engine_).device();
}

// --- Time ----------------------------------------------------------------------------

void Play::frames(int count) {
    engine_->runFrames(count);
}

void Play::seconds(double s) {
    engine_->runSeconds(s);
}

// Rounds to the nearest whole frame, but to one at least. With a step of 0.02, 0.5 s is 25 frames,
// and 0.005 s, a quarter of a frame, still plays one.
int Play::framesFor(double seconds) const {
    long n = std::lround(seconds / engine_->fixedStep());
    return n < 1 ? 1 : static_cast<int>(n);
}

// --- Aiming --------------------------------------------------------------------------

GameObject* Play::find(std::string_view nameOrPath) const {
    return engine_->find(nameOrPath);
}

GameObject& Play::object(std::string_view nameOrPath) {
    if (GameObject* o = engine_->find(nameOrPath))
        return *o;
    // The search below only makes the error more exact. It compares the last part of a path: A/B/C
    // looks for C. Without a slash, npos + 1 wraps to 0 and the whole name is kept.
    std::string_view leaf = nameOrPath.substr(nameOrPath.rfind('/') + 1);
    for (const auto& o : engine_->liveObjects()) {
        if (o && !o->isDestroyed() && o->name() == leaf)
            throw HarnessError("object " + inQuotes(nameOrPath) + " is inactive");
    }
    throw HarnessError("no object named " + inQuotes(nameOrPath));
}

// The UI resolver is asked first. If it gives no point, the main camera projects the centre of an
// active collider's bounds, or the object's position when there is no such collider. A point
// exactly on the screen edge is accepted.
Vec2 Play::screenPointOf(std::string_view name) {
    GameObject& o = object(name);
    if (const UiScreenPointResolver& ui = uiScreenPointResolver()) {
        if (std::optional<Vec2> p = ui(o))
            return *p;
    }
    Camera* camera = Camera::main();
    if (!camera)
        throw HarnessError("no main camera to aim at " + inQuotes(name));
    Vec3 aim = o.transform().position();
    if (Collider* c = o.getComponent<Collider>(); c && c->isActiveAndEnabled())
        aim = c->bounds().center;
    Vec3 s = camera->worldToScreenPoint(aim);
    // Must come before the on-screen test: a point behind the camera can still project to
    // coordinates inside the screen.
    if (s.z <= 0)
        throw HarnessError(inQuotes(name) + " is behind the main camera");
    Vec2 p{s.x, s.y};
    if (p.x < 0 || p.y < 0 || p.x > Screen::width() || p.y > Screen::height())
        throw HarnessError(inQuotes(name) + " is off screen at " + pointText(p));
    return p;
}

// --- Fingers -------------------------------------------------------------------------

void Play::requireUp(int finger) const {
    if (fingers_.count(finger))
        throw HarnessError("finger " + std::to_string(finger) + " is already down");
}

void Play::requireDown(int finger) const {
    if (!fingers_.count(finger))
        throw HarnessError("finger " + std::to_string(finger) + " is not down");
}

// Passes when no advert simulator is running. With more than one overlay up, the error names the
// first of consent dialog, rate popup and card.
void Play::requireNoAdvertOverlay(std::string_view what) const {
    ads::AdsSystem* system = engine_->system<ads::AdsSystem>();
    ads::SimulatedAdScreen* screen = system ? system->simulatedScreen() : nullptr;
    if (!screen)
        return;
    const char* overlay = nullptr;
    const char* answer = nullptr;
    if (screen->view().consentDialogVisible) {
        overlay = "the advert consent dialog";
        answer = "advert accept or advert decline";
    } else if (screen->view().ratePopupVisible) {
        overlay = "the rate popup";
        answer = "advert close-rate";
    } else if (screen->cardShowing()) {
        overlay = "an advert card";
        answer = "advert close";
    }
    if (overlay)
        throw HarnessError("cannot " + std::string(what) + ": " + overlay +
                           " is on screen and takes every press (answer it with " + answer + ")");
}

Vec2 Play::fingerPosition(int finger) const {
    requireDown(finger);
    return fingers_.at(finger);
}

// Both checks come before the device is touched, so a refused press changes nothing. The frame at
// the end lets the game see the press before a later move or release.
void Play::pressAt(Vec2 p, int finger) {
    requireUp(finger);
    requireNoAdvertOverlay("press at " + pointText(p));
    device().fingerDown(finger, p);
    fingers_[finger] = p;
    frames(1);
}

// Only warns; the press still goes ahead. A hit on a parent or child of the target counts as the
// target, so a collider on a child object gives no warning.
void Play::warnIfCovered(std::string_view name, Vec2 point) {
    GameObject* target = find(name);
    GameObject* hit = pickObjectAt(point);
    if (!target || !hit || hit == target || hit->transform().isChildOf(target->transform()) ||
        target->transform().isChildOf(hit->transform()))
        return;
    log::warning("Harness: a finger aimed at " + inQuotes(name) + " lands on " +
                 inQuotes(hit->name()) + ", which is in front of it");
}

void Play::press(std::string_view object, int finger) {
    requireUp(finger);
    requireNoAdvertOverlay("press " + inQuotes(object));
    Vec2 p = screenPointOf(object);
    warnIfCovered(object, p);
    pressAt(p, finger);
}

// Finger numbers follow the list, so the first object gets finger 0. All objects are aimed at
// before the first finger goes down, so a name that fails presses nothing, and the one frame at
// the end delivers the presses together.
void Play::pressTogether(const std::vector<std::string>& objects) {
    if (objects.empty())
        throw HarnessError("press together needs at least one object");
    requireNoAdvertOverlay("press " + inQuotes(objects[0]));
    std::vector<Vec2> points;
    for (size_t i = 0; i < objects.size(); ++i) {
        requireUp(static_cast<int>(i));
        points.push_back(screenPointOf(objects[i]));
    }
    for (size_t i = 0; i < points.size(); ++i) {
        device().fingerDown(static_cast<int>(i), points[i]);
        fingers_[static_cast<int>(i)] = points[i];
    }
    frames(1);
}

void Play::moveToPoint(Vec2 p, int finger) {
    requireDown(finger);
    device().fingerMove(finger, p);
    fingers_[finger] = p;
    frames(1);
}

void Play::moveTo(std::string_view object, int finger) {
    requireDown(finger);
    moveToPoint(screenPointOf(object), finger);
}

void Play::release(int finger) {
    requireDown(finger);
    device().fingerUp(finger);
    fingers_.erase(finger);
    frames(1);
}

void Play::releaseAll() {
    if (fingers_.empty())
        throw HarnessError("no finger is down");
    // All fingers lift in the same frame, where separate calls of release would take a frame each.
    for (const auto& [finger, point] : fingers_)
        device().fingerUp(finger);
    fingers_.clear();
    frames(1);
}

// With s at 0 or less the finger jumps there in one frame. The start is passed by value, because
// each step overwrites the entry in fingers_.
void Play::moveFingerTo(Vec2 p, double s, int finger) {
    requireDown(finger);
    moveAlong(finger, fingers_.at(finger), p, s > 0 ? framesFor(s) : 1);
}

void Play::tapBy(std::string_view object, Vec2 pixels, int finger) {
    requireUp(finger);
    requireNoAdvertOverlay("tap " + inQuotes(object));
    tapAt(screenPointOf(object) + pixels, finger);
}

// The move and the lift reach the game in the same frame; moveTo followed by release would take
// two, with the finger resting on the object in between.
void Play::releaseOn(std::string_view object, int finger) {
    requireDown(finger);
    Vec2 p = screenPointOf(object);
    device().fingerMove(finger, p);
    device().fingerUp(finger);
    fingers_.erase(finger);
    frames(1);
}

void Play::tapAt(Vec2 p, int finger) {
    pressAt(p, finger);
    release(finger);
}

void Play::tap(std::string_view object, int finger) {
    requireUp(finger);
    requireNoAdvertOverlay("tap " + inQuotes(object));
    Vec2 p = screenPointOf(object);
    warnIfCovered(object, p);
    tapAt(p, finger);
}

// pressAt already plays the first held frame, so count - 1 remain: a count of 5 is 1 + 4 frames
// held, then one for the release. A count below 1 is taken as 1.
void Play::holdFrames(std::string_view object, int count, int finger) {
    requireUp(finger);
    Vec2 p = screenPointOf(object);
    warnIfCovered(object, p);
    pressAt(p, finger);
    frames(std::max(count, 1) - 1);
    release(finger);
}

void Play::hold(std::string_view object, double s, int finger) {
    holdFrames(object, framesFor(s), finger);
}

// The finger is already at the start, so the first step moves off it and the last reaches the end:
// 4 steps from x = 0 to 100 visit 25, 50, 75 and 100, one frame each.
void Play::moveAlong(int finger, Vec2 from, Vec2 to, int count) {
    for (int i = 1; i <= count; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(count);
        moveToPoint(from + (to - from) * t, finger);
    }
}

void Play::dragPath(const std::vector<Vec2>& points, double s, int finger) {
    if (points.size() < 2)
        throw HarnessError("a drag needs at least two points");
    requireUp(finger);
    int segments = static_cast<int>(points.size()) - 1;
    // Segments get equal frames whatever their length, and the division drops the remainder: 30
    // frames over 4 segments are 7 each, so 28 moves, plus one frame for the press and one for the
    // release.
    int perSegment = std::max(1, framesFor(s) / segments);
    pressAt(points[0], finger);
    for (int i = 0; i < segments; ++i)
        moveAlong(finger, points[i], points[i + 1], perSegment);
    release(finger);
}

// Both ends are fixed before the press, so a target that moves once the drag has begun is not
// followed. The advert check happens in pressAt, reached through dragPath.
void Play::drag(std::string_view from, std::string_view to, double s, int finger) {
    requireUp(finger);
    Vec2 a = screenPointOf(from);
    Vec2 b = screenPointOf(to);
    dragPath({a, b}, s, finger);
}

void Play::dragBy(std::string_view object, Vec2 pixels, double s, int finger) {
    requireUp(finger);
    Vec2 a = screenPointOf(object);
    dragPath({a, a + pixels}, s, finger);
}

// --- Keys and UI ---------------------------------------------------------------------

void Play::back(int heldFrames) {
    device().keyDown(KeyCode::Escape);
    frames(std::max(heldFrames, 1));
    // The key goes up only after at least one frame has seen it down, and one more frame shows the
    // game the release.
    device().keyUp(KeyCode::Escape);
    frames(1);
}

void Play::key(KeyCode k, double s) {
    device().keyDown(k);
    frames(s > 0 ? framesFor(s) : 1);
    device().keyUp(k);
    frames(1);
}

// Goes to the UI layer's handler instead of the input device, and runs no frame itself. A handler
// that returns false puts its reason in error.
void Play::click(std::string_view control) {
    const UiClickHandler& handler = uiClickHandler();
    if (!handler)
        throw HarnessError("cannot click " + inQuotes(control) +
                           ": no UI layer is installed to click controls");
    requireNoAdvertOverlay("click " + inQuotes(control));
    std::string error;
    if (!handler(*engine_, control, error))
        throw HarnessError("cannot click " + inQuotes(control) + ": " + error);
}

ads::SimulatedAdScreen& Play::advertScreen() {
    ads::AdsSystem* system = engine_->system<ads::AdsSystem>();
    ads::SimulatedAdScreen* screen = system ? system->simulatedScreen() : nullptr;
    if (!screen)
        throw HarnessError(
            "the advert simulator is not running (tests with advert fakes answer "
            "through the fakes)");
    return *screen;
}

// An answer is accepted only while the overlay it belongs to is showing, so a step out of order
// fails at once. No frame is run here.
void Play::advert(std::string_view action) {
    ads::SimulatedAdScreen& screen = advertScreen();
    const ads::AdOverlayView& view = screen.view();
    if (action == "accept" || action == "decline") {
        if (!view.consentDialogVisible)
            throw HarnessError("no consent dialog is on screen");
        action == "accept" ? screen.acceptConsent() : screen.declineConsent();
    } else if (action == "close") {
        if (!screen.cardShowing())
            throw HarnessError("no advert card is on screen");
        screen.closeCard();
    } else if (action == "close-rate") {
        if (!view.ratePopupVisible)
            throw HarnessError("no rate popup is on screen");
        screen.closeRatePopup();
    } else {
        throw HarnessError("no advert answer " + inQuotes(action) +
                           " (accept, decline, close or close-rate)");
    }
}

void Play::tilt(Vec3 gravity) {
    device().setAcceleration(gravity);
    frames(1);
}

GameObject& Play::instance(std::string_view resource) {
    GameObject* made = engine_->resources().instantiate(resource);
    if (!made)
        throw HarnessError("no resource " + inQuotes(resource) + " to lay over the scene");
    return *made;
}

void Play::loadScene(std::string_view name) {
    SceneManager& scenes = engine_->scenes();
    // Checked first, so an unknown name leaves the current scene and the clock as they were.
    if (!scenes.hasScene(name))
        throw HarnessError("no scene named " + inQuotes(name));
    if (engine_->time().frameCount == 0) {
        // The start-up scene makes the objects that persist across scenes
        // on its first frame; a story told from another scene needs them.
        if (scenes.activeBuildIndex() != 0)
            scenes.loadNow(scenes.nameAt(0));
        frames(1);
    }
    if (!scenes.loadNow(name))
        throw HarnessError("scene " + inQuotes(name) + " failed to load");
}

// --- Reading the game ----------------------------------------------------------------

std::string Play::activeScene() const {
    return engine_->scenes().activeName();
}

PreferenceStore& Play::prefs() {
    return engine_->prefs();
}

bool Play::logContains(std::string_view text) const {
    return log::contains(text);
}

// Counts from the moment this Play was made, so errors of an earlier game in the same process are
// left out. With a mark of 40 and only 12 entries in the log, reading starts at 0.
std::vector<std::string> Play::errorsLogged() const {
    const std::vector<LogEntry>& entries = log::entries();
    std::vector<std::string> out;
    // A cleared record starts again from its beginning.
    for (size_t i = logStart_ <= entries.size() ? logStart_ : 0; i < entries.size(); ++i) {
        if (entries[i].level == LogLevel::Error)
            out.push_back(entries[i].text);
    }
    return out;
}

}  // namespace sl
