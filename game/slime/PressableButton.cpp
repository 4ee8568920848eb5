/*
 * Starts a press when a finger or the mouse goes down on the object's collider, then follows that
 * pointer in a coroutine until it lifts. Update only starts presses; coHandleButtonPress runs the
 * scaling, sounds, events and target message over the following frames. buttonDown links the two:
 * the routine raises it first and lowers it at each of its exits, and Update starts nothing while
 * it is set. buttonPressed_ is narrower: it follows whether the pointer is on the button, and its
 * value at release decides whether the press counts.
 */
#include "game/slime/PressableButton.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"

namespace {

// How far the first ray looks for the button's own collider.
constexpr float kOwnRayLength = 100000000.0f;
// The "nothing in front" ray stops this short of the button.
constexpr float kInFrontMargin = 0.01f;

}  // namespace

// --- ButtonHandlerDelegate -------------------------------------------------------

int ButtonHandlerDelegate::subscribe(Handler handler) {
    // Ids run 1, 2, 3 and are not reused after a removal, so a stale id passed to unsubscribe
    // matches nothing.
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
}

void ButtonHandlerDelegate::unsubscribe(int id) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [id](const auto& h) { return h.first == id; }),
                    handlers_.end());
}

void ButtonHandlerDelegate::raise(PressableButton& button) const {
    // A copy, so that handlers may subscribe and unsubscribe.
    std::vector<std::pair<int, Handler>> handlers = handlers_;
    // A handler removed during this loop is still called this time, and one added during it waits
    // for the next raise.
    for (auto& h : handlers)
        h.second(button);
}

// --- PressableButton -----------------------------------------------------------------

void PressableButton::describe(sl::ClassBuilder<PressableButton>& c) {
    SL_BIND(c, viewCamera);
    SL_BIND(c, buttonDownSound);
    SL_BIND(c, buttonUpSound);
    SL_BIND(c, buttonPressedSound);
    SL_BIND(c, targetObject);
    SL_BIND(c, messageName);
    SL_BIND(c, messageParam);
    SL_BIND(c, buttonDown);
    SL_BIND(c, targetScale);
    SL_BIND(c, scaleTime);
    SL_BIND(c, pressedWaitTime);
}

void PressableButton::OnEnable() {
    // A flag left set from an earlier press would keep Update from starting a new one, so every
    // enable begins with it lowered.
    buttonDown = false;
}

void PressableButton::Start() {
    // A camera bound in the scene wins, then one on the object or its parents, then the main
    // camera. If all are missing, hitsOwnCollider reports no hit and the button stays inert.
    if (!viewCamera) {
        sl::Camera* found = gameObject().getComponentInParent<sl::Camera>();
        viewCamera.reset(found ? found : sl::Camera::main());
    }
    // Any kind of collider already present is kept. Without one the rays would have nothing to
    // hit, so a box is added, and only its depth is set here.
    if (!getComponent<sl::Collider>()) {
        auto* box = gameObject().addComponent<sl::BoxCollider>();
        box->size.z = 0.2f;
    }
    if ((buttonDownSound || buttonUpSound || buttonPressedSound) &&
        !getComponent<sl::AudioSource>()) {
        gameObject().addComponent<sl::AudioSource>()->setPlayOnAwake(false);
    }
}

bool PressableButton::hitsOwnCollider(sl::Vec3 screenPoint, float maxDistance,
                                      float& distance) const {
    sl::Collider* own = getComponent<sl::Collider>();
    sl::Camera* camera = viewCamera.get();
    if (!own || !own->isActiveAndEnabled() || !camera)
        return false;
    sl::RaycastHit hit;
    if (!own->raycast(camera->screenPointToRay(screenPoint), hit, maxDistance))
        return false;
    // Written only on a hit; on every false return the caller's value is left as it was.
    distance = hit.distance;
    return true;
}

bool PressableButton::pressStartsAt(sl::Vec3 screenPoint) const {
    float distance = 0;
    if (!hitsOwnCollider(screenPoint, kOwnRayLength, distance))
        return false;
    // The shortened ray below would otherwise get a negative length: 0.004 - 0.01 is -0.006.
    if (distance < kInFrontMargin)
        return true;
    // The camera is known to be set, because hitsOwnCollider fails without one. For a button hit
    // at distance 5 the second ray is 4.99 long, so it ends before the button's own collider and
    // cannot count it as an obstacle.
    sl::Ray ray = viewCamera->screenPointToRay(screenPoint);
    return !sl::Physics::raycast(ray, distance - kInFrontMargin);
}

void PressableButton::Update() {
    if (buttonDown)
        return;
    if (sl::Input::multiTouchEnabled()) {
        for (int i = 0; i < sl::Input::touchCount(); ++i) {
            sl::Touch touch = sl::Input::getTouch(i);
            if (touch.phase != sl::TouchPhase::Began)
                continue;
            if (pressStartsAt({touch.position.x, touch.position.y, 0})) {
                // The finger id is passed on rather than i, because a finger's place in the list
                // can change when others lift.
                startRoutine(coHandleButtonPress(touch.fingerId));
                return;
            }
        }
    }
    if (sl::Input::getMouseButtonDown(0) && pressStartsAt(sl::Input::mousePosition()))
        startRoutine(coHandleButtonPress(-1));
}

void PressableButton::PlaySound(const std::shared_ptr<sl::AudioClip>& clip) {
    sl::AudioSource* source = getComponent<sl::AudioSource>();
    if (clip && source)
        source->playOneShot(clip);
}

// Every step scales from defaultScale, not from the current size, so repeated calls do not add up.
// With scaleTime 0.05 and a change from 1 to 1.1, 0.02 seconds in gives t = 0.4 and a factor of
// 1.04.
sl::Routine PressableButton::coScale(sl::Vec3 defaultScale, float startScale, float endScale) {
    const float start = sl::Time::realtimeSinceStartup();
    while (true) {
        float elapsed = sl::Time::realtimeSinceStartup() - start;
        if (elapsed >= scaleTime)
            break;
        float t = scaleTime > 0 ? sl::clamp01(elapsed / scaleTime) : 1.0f;
        transform().setLocalScale(defaultScale * (startScale + t * (endScale - startScale)));
        co_await sl::nextFrame();
    }
    // The loop ends before t reaches 1, so the exact end size is set here. With scaleTime 0 the
    // loop breaks at once and this is the only step.
    transform().setLocalScale(defaultScale * endScale);
}

sl::Routine PressableButton::LocalWaitForSeconds(float seconds) {
    co_await sl::waitRealtime(seconds);
}

bool PressableButton::cursorOf(int fingerId, sl::Vec3& screenPoint) const {
    if (fingerId == -1) {
        if (!sl::Input::getMouseButton(0))
            return false;
        screenPoint = sl::Input::mousePosition();
        return true;
    }
    for (int i = 0; i < sl::Input::touchCount(); ++i) {
        sl::Touch touch = sl::Input::getTouch(i);
        if (touch.fingerId != fingerId)
            continue;
        if (!touch.isDown())
            return false;
        screenPoint = {touch.position.x, touch.position.y, 0};
        return true;
    }
    // A finger no longer in the list counts as lifted, like one that is listed but not down.
    return false;
}

void PressableButton::sendPressMessage() {
    sl::GameObject* target = targetObject.get();
    // Without a target only the message is skipped; the caller still raises its events.
    if (!target)
        return;
    if (messageParam == "-1")
        target->sendMessage(messageName, sl::Value(&gameObject()));
    else
        target->sendMessage(messageName, sl::Value(messageParam));
}

sl::Routine PressableButton::coHandleButtonPress(int fingerId) {
    // Set before the first co_await, so that no later Update can start a second press while this
    // one is scaling.
    buttonDown = true;
    buttonPressed_ = true;
    defaultScale_ = transform().localScale();
    // Taken before any scaling, so that each return to factor 1 restores the size the button had
    // when the press began.
    const sl::Vec3 defaultScale = defaultScale_;
    if (targetScale != 1)
        co_await coScale(defaultScale, 1, targetScale);
    PlaySound(buttonDownSound);
    ButtonDownEvent.raise(*this);

    sl::Vec3 cursor;
    // The loop may not run at all: after a tap shorter than the first scaling the pointer is
    // already up, and buttonPressed_, set above, makes it count as a completed press.
    while (cursorOf(fingerId, cursor)) {
        float distance = 0;
        // Only the button's own collider is tested while the press lasts, so an object that comes
        // in front does not interrupt it.
        bool onButton = hitsOwnCollider(cursor, INFINITY, distance);
        if (buttonPressed_ && !onButton) {
            if (targetScale != 1)
                co_await coScale(defaultScale, targetScale, 1);
            PlaySound(buttonUpSound);
            ButtonUpEvent.raise(*this);
            buttonPressed_ = false;
        } else if (!buttonPressed_ && onButton) {
            if (targetScale != 1)
                co_await coScale(defaultScale, 1, targetScale);
            PlaySound(buttonDownSound);
            ButtonDownEvent.raise(*this);
            buttonPressed_ = true;
            ButtonAutoFireEvent.raise(*this);
        } else if (buttonPressed_) {
            ButtonAutoFireEvent.raise(*this);
        }
        co_await sl::nextFrame();
    }

    // The pointer lifted away from the button. Leaving it has already restored the size and raised
    // ButtonUpEvent, so the press ends with no message and no wait.
    if (!buttonPressed_) {
        buttonDown = false;
        co_return;
    }
    if (targetScale != 1)
        co_await coScale(defaultScale, targetScale, 1);
    PlaySound(buttonPressedSound);
    sendPressMessage();
    ButtonUpEvent.raise(*this);
    ButtonPressedEvent.raise(*this);
    // A handler may have hidden the button: it takes a new press as soon as
    // it is shown again.
    if (!gameObject().activeInHierarchy()) {
        buttonDown = false;
        co_return;
    }
    // buttonDown stays set during this wait, which is what holds off the next press.
    co_await LocalWaitForSeconds(pressedWaitTime);
    buttonDown = false;
}

SL_REGISTER(PressableButton);
