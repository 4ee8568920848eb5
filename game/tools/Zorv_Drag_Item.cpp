/*
 * Turns a press and a swipe into a spawned copy that follows the pointer until release.
 * OnPointerDown opens the gesture by setting objGen and clearing inst and objDrag. Update then
 * measures the swipe, makes the copy and keeps it in move, and on the release frame drop settles
 * the copy and clears move and objGen. The list's scrolling is held off while a copy is dragged
 * and restored on release.
 */
#include "game/tools/Zorv_Drag_Item.h"

#include <cmath>

#include "game/shell/GameManager.h"
#include "game/slime/colour_lookup.h"
#include "game/slime/scene_lookup.h"
#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"

using namespace sl;

void Zorv_Drag_Item::describe(ClassBuilder<Zorv_Drag_Item>& c) {
    SL_BIND(c, firstPressPos);
    SL_BIND(c, secondPressPos);
    SL_BIND(c, currentSwip);
    SL_BIND(c, srct);
    SL_BIND(c, item);
    SL_BIND(c, move);
    SL_BIND(c, objDrag);
    SL_BIND(c, inst);
    SL_BIND(c, objGen);
    SL_BIND(c, up);
    SL_BIND(c, down);
    SL_BIND(c, left);
    SL_BIND(c, right);
    SL_BIND(c, OnPointerDown);
    SL_BIND(c, OnPointerUp);
}

// Both the cone and the distance must hold. A sideways part within 0.5 of the unit vector means
// within 30 degrees of the axis, while Right accepts any slope short of vertical. On a 1080 by
// 1920 screen a swipe of (60, -300) has direction about (0.20, -0.98) and 300 exceeds 1920 / 8 =
// 240, so Down passes.
bool Zorv_Drag_Item::passes(Swipe swipe, Vec2 delta, int screenWidth, int screenHeight) {
    const float len = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    // A swipe of almost no length gets a zero direction, which avoids a division by zero and fails
    // all four cases.
    const Vec2 d = len > 0.00001f ? Vec2{delta.x / len, delta.y / len} : Vec2{0, 0};
    switch (swipe) {
        case Swipe::Down: return d.y < 0 && d.x > -0.5f && d.x < 0.5f && -delta.y > screenHeight / 8;
        case Swipe::Up: return d.y > 0 && d.x > -0.5f && d.x < 0.5f && delta.y > screenHeight / 4;
        case Swipe::Left: return d.x < 0 && d.y > -0.5f && d.y < 0.5f && -delta.x > screenWidth / 4;
        case Swipe::Right: return d.x > 0 && d.y > -1 && d.y < 1 && delta.x > screenWidth / 4;
    }
    return false;
}

std::optional<int> Zorv_Drag_Item::leadingNumber(const std::string& name) {
    // substr stops at the end of the name, so a name of one character or none does not throw.
    return slime::colourNumberFromText(std::string_view(name).substr(0, 2));
}

void Zorv_Drag_Item::Start() {
    move.reset();
    inst = true;
}

Vec3 Zorv_Drag_Item::pointerInWorld() const {
    Camera* camera = Camera::main();
    if (!camera)
        throw MissingReference("Zorv_Drag_Item needs a main camera");
    const Vec3 p = Input::mousePosition();
    // The depth is the negated camera z: for a camera at z -10 looking along +z it is 10, which
    // lands the point on the plane z = 0.
    const Vec3 w = camera->screenToWorldPoint({p.x, p.y, -camera->transform().position().z});
    return {w.x, w.y, 0};
}

void Zorv_Drag_Item::setListScrolling(bool on) {
    if (ScrollRect* list = srct.get())
        list->setEnabled(on);
}

void Zorv_Drag_Item::OnPointerDown() {
    const Vec3 p = Input::mousePosition();
    firstPressPos = {p.x, p.y};
    objGen = true;
    objDrag = false;
    inst = false;
}

void Zorv_Drag_Item::OnPointerUp() {
    setListScrolling(true);
}

void Zorv_Drag_Item::Update() {
    if (Input::getMouseButton(0) && objGen && !objDrag) {
        const Vec3 p = Input::mousePosition();
        secondPressPos = {p.x, p.y};
        currentSwip = {secondPressPos.x - firstPressPos.x, secondPressPos.y - firstPressPos.y};
        if (!inst && item) {
            const int w = Screen::width(), h = Screen::height();
            const bool asked[] = {up, down, left, right};
            const Swipe ways[] = {Swipe::Up, Swipe::Down, Swipe::Left, Swipe::Right};
            // Directions are tried in the order Up, Down, Left, Right, and the first match ends
            // the loop by setting inst, so a swipe that fits two of them still makes one copy.
            for (int i = 0; i < 4 && !inst; ++i) {
                if (!asked[i] || !passes(ways[i], currentSwip, w, h))
                    continue;
                GameObject* copy = instantiate(*item, pointerInWorld(), Quat::identity());
                copy->setActive(true);
                copy->transform().setLocalScale({0.6f, 0.6f, 1});
                move.reset(copy);
                inst = true;
                // Closing objGen stops the measuring until the next press; the copy is moved by
                // the block below, which depends on move alone.
                objGen = false;
                if (ways[i] == Swipe::Left)
                    objDrag = true;
            }
        }
    }
    if (GameObject* copy = move.get()) {
        if (Input::getMouseButton(0)) {
            copy->transform().setPosition(pointerInWorld());
            setListScrolling(false);
        }
    }
    if (Input::getMouseButtonUp(0))
        drop();
}

void Zorv_Drag_Item::drop() {
    GameObject* copy = move.get();
    if (inst && copy) {
        const Vec3 p = copy->transform().position();
        const bool inX = p.x > kZoneXMin && p.x < kZoneXMax;
        // The two zones overlap between y -0.59 and -0.09, so there the tag decides which value is
        // stored: Items writes Part_Val and Items2 writes Drubo_Val.
        const bool items = copy->compareTag("Items") && inX && p.y > -2.66f && p.y < -0.09f;
        const bool items2 = copy->compareTag("Items2") && inX && p.y > -0.59f && p.y < 1.09f;
        if (items || items2) {
            if (auto number = leadingNumber(copy->name()))
                (items ? GameManager::Instance().Part_Val : GameManager::Instance().Drubo_Val) = *number;
            else
                log::warning("Zorv_Drag_Item: \"" + copy->name() + "\" does not start with a number");
            copy->transform().setPosition({0.03f, 3.46f, 0});
            copy->transform().setLocalScale({1, 1, 0});
            destroy(copy);
            inst = false;
        } else {
            auto* body = copy->getComponent<Rigidbody>();
            if (!body)
                body = copy->addComponent<Rigidbody>();
            body->useGravity = true;
            body->addForce(transform().forward() * -10.0f);
            copy->transform().setLocalScale({0.5f, 0.5f, 0});
            tween::rotateLocalBy(copy->transform(), {0, 0, 360}, 0.5f).ease(Ease::Linear);
            slime::playSound("Falling_S");
            // The delay outlasts the 0.5 s spin, so the fall stays visible; move is cleared below
            // at once, so the falling copy no longer follows the pointer.
            destroy(copy, 1.5f);
        }
    }
    // Reached on every release, with or without a copy, so a press that never became a swipe
    // leaves neither the list locked nor objGen set.
    setListScrolling(true);
    move.reset();
    objGen = false;
}

SL_REGISTER(Zorv_Drag_Item);
