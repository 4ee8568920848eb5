// The touch-drag behaviour every dragged tool shares: a press whose ray
// from the main camera first hits an object of this script's object's name
// starts a drag, and while the finger stays down that object follows it at
// the depth it had on screen, keeping the offset of the first touch. The
// drag tools derive from it and add their press, release and drag actions
// through the hooks; as a script of its own ("TouchDrag") it is a plain
// drag.
//
// Each frame, in this order:
//   1. on the frame the primary press begins: `target` = the object the
//      ray hits (or none); if its name is this object's name the drag
//      begins (screenPosition, offset); then onPress(), on every press;
//   2. on the frame the press ends: isMouseDrag = false; then onRelease(),
//      on every release;
//   3. while isMouseDrag: the target follows the touch (unless
//      movesTarget() says no), then onDrag();
//   4. everyFrame().
//
// Decisions a reader may question:
// - The match is by name, not identity: a press on any object of the same
//   name drags that object, which is how the scenes pair a tool with its
//   handle.
// - The press ray has no length limit and hits triggers, so a tool's
//   trigger can be grabbed; catch zones must stay out of the finger's line.
// - The press and release hooks run on every press and release, whatever
//   was hit; a hook that concerns its own object asks targetIsOwn().
// - The press frame is already a dragged frame (step 3 runs after step 1),
//   so a tap of one frame down and one up drags, and picks, once.
// - A drag needs a main camera: without one the press ends the callback
//   with a logged error, as a missing reference does.
#pragma once

#include "platform/script.h"

class TouchDrag : public sl::Script {
public:
    static void describe(sl::ClassBuilder<TouchDrag>& c);

    bool isMouseDrag = false;       // a drag of `target` is under way
    sl::Ref<sl::GameObject> target;  // the object hit by the last press
    sl::Vec3 screenPosition;        // target's screen point at the press; z is the depth
    sl::Vec3 offset;                // target minus the world point under the finger then

    void Update() override;

protected:
    virtual void onPress() {}
    virtual void onRelease() {}
    virtual void onDrag() {}
    virtual void everyFrame() {}
    // Whether step 3 moves the target (the item pickers only watch).
    virtual bool movesTarget() const { return true; }

    // Whether the last press hit an object of this object's name.
    bool targetIsOwn() const;
    // The world point under the finger at the drag's screen depth.
    sl::Vec3 touchPointAtDepth() const;
};
