// A list item from which a copy is swiped out and dropped. A press on the
// item starts a swipe; once the finger has gone far enough in an allowed
// direction a copy of the template appears under it (one per press) and
// follows the finger, and the list stops scrolling meanwhile. Dropped in
// its zone (by the copy's tag, "Items" or "Items2"), the copy stores the
// number its name starts with and is removed; dropped anywhere else it
// falls, spinning, with the sound "Falling_S", and is removed 1.5 s later.
//
// Decisions a reader may question:
// - The swipe distances are measured along the swipe's axis in screen
//   pixels: down more than an eighth of the screen's height, up more than
//   a quarter of it, left or right more than a quarter of its width; the
//   direction tests of each (the normalised swipe within the cone) come on
//   top.
// - A name whose first two characters are not a number stores nothing; the
//   copy is still placed and removed.
#pragma once

#include "platform/physics/collider.h"
#include "platform/script.h"
#include "platform/ui/scroll_rect.h"

class Zorv_Drag_Item : public sl::Script {
public:
    static void describe(sl::ClassBuilder<Zorv_Drag_Item>& c);

    sl::Vec2 firstPressPos, secondPressPos, currentSwip;
    sl::Ref<sl::ScrollRect> srct;
    sl::Ref<sl::GameObject> item;  // the template of the copy
    sl::Ref<sl::GameObject> move;  // the copy being dragged
    bool objDrag = false, inst = false, objGen = false;
    bool up = false, down = false, left = false, right = false;

    void Start() override;
    void Update() override;
    void OnPointerDown();
    void OnPointerUp();

    enum class Swipe { Up, Down, Left, Right };
    // Whether a swipe of `delta` pixels on a screen of that size passes
    // the test of the direction.
    static bool passes(Swipe swipe, sl::Vec2 delta, int screenWidth, int screenHeight);
    // The number in the first two characters of a name, if they hold one.
    static std::optional<int> leadingNumber(const std::string& name);

    static constexpr float kZoneXMin = -2.62f, kZoneXMax = 2.51f;

private:
    sl::Vec3 pointerInWorld() const;
    void drop();
    void setListScrolling(bool on);
};
