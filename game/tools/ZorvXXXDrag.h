// A plain drag with callbacks: a press on the object's collider picks it
// up (the system cursor hides while it is held), it follows the finger at
// the depth it had on screen keeping the first touch's offset, and the
// release puts the cursor back. Code that wants to know adds a callback to
// any of the three moments and may remove it again by the number it got.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/script.h"

class ZorvXXXDrag : public sl::Script {
public:
    static void describe(sl::ClassBuilder<ZorvXXXDrag>& c);

    using Callback = std::function<void()>;
    // One moment's callbacks, each under the number add() gave it.
    class Event {
    public:
        int add(Callback callback);
        void remove(int id);
        void invoke() const;
        bool empty() const { return callbacks_.empty(); }

    private:
        std::vector<std::pair<int, Callback>> callbacks_;
        int next_ = 1;
    };

    sl::Vec3 screenPoint;  // the object's screen point at the press; z is its depth
    sl::Vec3 offset;       // the object minus the finger's world point then
    Event ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

private:
    sl::Vec3 fingerAtDepth() const;
};
