// A 3D scene object (a cap, a lid, a bottle on the table) that works as a
// button: a touch or click that starts on its own collider, with nothing
// in front of it, grows it a little while the finger is on it; lifting the
// finger on it plays a sound and sends a named message to a target.
//
// Decisions a reader may question:
// - Scaling and the cool-down after a press use real time, so a paused
//   game (time scale 0) still has working buttons.
// - The own-collider ray ignores a disabled collider (the scenes switch a
//   button off by disabling its script and collider); the "nothing in
//   front" ray goes into the whole scene up to 0.01 before the button and
//   hits triggers too (the physics default). A button closer than 0.01 to
//   the camera counts as having nothing in front.
// - Touches are checked before the mouse, and at most one press starts per
//   frame; the mouse is checked only when no touch started one.
// - The press follows the finger that started it by finger id; a press by
//   the mouse follows mouse button 0.
// - messageParam "-1" sends the button's own scene object instead of text.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/camera/camera.h"
#include "platform/script.h"

class PressableButton;

// A notification others subscribe to; handlers get the button.
class ButtonHandlerDelegate {
public:
    using Handler = std::function<void(PressableButton&)>;
    // Returns an id for unsubscribe().
    int subscribe(Handler handler);
    void unsubscribe(int id);
    void raise(PressableButton& button) const;
    bool empty() const { return handlers_.empty(); }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

class PressableButton : public sl::Script {
public:
    static void describe(sl::ClassBuilder<PressableButton>& c);

    sl::Ref<sl::Camera> viewCamera;
    std::shared_ptr<sl::AudioClip> buttonDownSound, buttonUpSound, buttonPressedSound;
    sl::Ref<sl::GameObject> targetObject;
    std::string messageName;
    std::string messageParam = "-1";

    ButtonHandlerDelegate ButtonPressedEvent;   // a completed press
    ButtonHandlerDelegate ButtonAutoFireEvent;  // each held frame on the button
    ButtonHandlerDelegate ButtonDownEvent;      // the finger comes onto the button
    ButtonHandlerDelegate ButtonUpEvent;        // the finger leaves or lifts

    bool buttonDown = false;  // a press is being handled
    float targetScale = 1.1f;
    float scaleTime = 0.05f;
    float pressedWaitTime = 0.3f;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Plays a clip once on the object's sound source, if both exist.
    void PlaySound(const std::shared_ptr<sl::AudioClip>& clip);
    // Scales from defaultScale × startScale to defaultScale × endScale over
    // scaleTime seconds of real time.
    sl::Routine coScale(sl::Vec3 defaultScale, float startScale, float endScale);
    // Waits seconds of real time.
    sl::Routine LocalWaitForSeconds(float seconds);
    // The press, for a touch's finger id or -1 for the mouse.
    sl::Routine coHandleButtonPress(int fingerId);

    // Whether the finger is on the button in the press being handled.
    bool buttonPressed() const { return buttonPressed_; }

private:
    // Where the pressing finger (or the held mouse) is; false once lifted.
    bool cursorOf(int fingerId, sl::Vec3& screenPoint) const;
    // Distance along the ray through a screen point to the own collider.
    bool hitsOwnCollider(sl::Vec3 screenPoint, float maxDistance, float& distance) const;
    // A press may start here: the own collider is hit and nothing is in front.
    bool pressStartsAt(sl::Vec3 screenPoint) const;
    void sendPressMessage();

    bool buttonPressed_ = false;
    sl::Vec3 defaultScale_{1, 1, 1};
};
