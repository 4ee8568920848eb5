/*
 * Turns a pointer drag into a clamped scroll offset, which is kept nowhere but in the content's
 * anchoredPosition. Update notes the offset and pointer at the press, then writes each new offset
 * through setScrollOffset, which limits it to content length minus window length. Lengths and
 * offsets are in canvas units, so pixel amounts are divided by pixelsPerUnit first.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_events.h"

namespace sl {

void ScrollRect::describe(ClassBuilder<ScrollRect>& c) {
    SL_BIND(c, content);
    SL_BIND(c, horizontal);
}

namespace {

RectTransform* anchoredContent(GameObject* content) {
    if (!content)
        return nullptr;
    RectTransform* rt = content->getComponent<RectTransform>();
    if (!rt)
        rt = content->addComponent<RectTransform>();
    // Reapplied on every setScrollOffset call, so other anchors or pivots given to the content do
    // not last.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    return rt;
}

}  // namespace

// The floor keeps divisions by this value finite; 1 stands in when no root canvas is found above.
float ScrollRect::pixelsPerUnit() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const Canvas* canvas = t->gameObject().getComponent<Canvas>();
        if (canvas && canvas->isRootCanvas())
            return std::max(canvas->scaleFactor(), 1e-6f);
    }
    return 1;
}

float ScrollRect::windowLength() const {
    const Vec2 size = ui::screenRectOf(gameObject()).size();
    return (horizontal ? size.x : size.y) / pixelsPerUnit();
}

float ScrollRect::contentLength() const {
    const GameObject* c = content.get();
    if (!c)
        return 0;
    if (const LayoutGroup* group = c->getComponent<LayoutGroup>())
        return horizontal ? group->preferredSize().x : group->preferredSize().y;
    const RectTransform* rt = c->getComponent<RectTransform>();
    if (!rt)
        return 0;
    return horizontal ? rt->sizeDelta.x : rt->sizeDelta.y;
}

float ScrollRect::maxScrollOffset() const {
    // A 300-unit content in a 200-unit window can scroll 100; a shorter content gives 0 and stays
    // at its start.
    return std::max(0.0f, contentLength() - windowLength());
}

float ScrollRect::scrollOffset() const {
    const GameObject* c = content.get();
    const RectTransform* rt = c ? c->getComponent<RectTransform>() : nullptr;
    if (!rt)
        return 0;
    return horizontal ? -rt->anchoredPosition.x : rt->anchoredPosition.y;
}

void ScrollRect::setScrollOffset(float offset) {
    RectTransform* rt = anchoredContent(content.get());
    if (!rt)
        return;
    offset = std::clamp(offset, 0.0f, maxScrollOffset());
    if (horizontal)
        rt->anchoredPosition.x = -offset;
    else
        rt->anchoredPosition.y = offset;
}

void ScrollRect::Update() {
    if (!content.get())
        return;
    const InputState& input = inputSystem(gameObject().engine()).state();
    const Vec2 pointer = input.mousePosition();
    const float along = horizontal ? -pointer.x : pointer.y;  // grows as the offset does
    if (input.mouseButtonDown(0)) {
        GameObject* top = ui::raycastAt(pointer);
        const bool inside = ui::screenRectOf(gameObject()).contains(pointer);
        // Without a raycast graphic under the pointer `top` is null, and the window's bare
        // rectangle still starts a drag.
        dragging_ = inside && (!top || top == &gameObject() ||
                               top->transform().isChildOf(transform()));
        // Later frames measure from this press, not from the previous frame: at scale 2, 50 pixels
        // along add 25 units to startOffset_.
        startOffset_ = scrollOffset();
        startPointer_ = along;
    } else if (!input.mouseButton(0)) {
        dragging_ = false;
    }
    // Re-clamped every frame, so content that shrinks never leaves a gap.
    setScrollOffset(dragging_ ? startOffset_ + (along - startPointer_) / pixelsPerUnit()
                              : scrollOffset());
}

SL_REGISTER(ScrollRect);

}  // namespace sl
