// Rows and columns of user-interface elements: a HorizontalLayoutGroup
// puts its active children side by side from the left, a
// VerticalLayoutGroup stacks them from the top, each child at its own size
// (its sizeDelta) with `spacing` between them and `padding` (left, right,
// top, bottom, in canvas units) inside the group's rectangle.
//
// Decisions a reader may question:
// - The group owns its children's placement: it anchors each child to its
//   own top-left corner and writes the child's anchoredPosition. Children
//   without a RectTransform get one. It does not resize anything, neither
//   children nor itself; preferredSize() is what the children need,
//   padding included, and a ScrollRect whose content holds a group scrolls
//   over that size.
// - It lays out when enabled and again in every LateUpdate, so children
//   added, removed or switched on by scripts take their places the same
//   frame, before drawing and before the next frame's hit tests.
#pragma once

#include "platform/core/class_builder.h"
#include "platform/core/script.h"
#include "platform/core/math.h"

namespace sl {

class LayoutGroup : public Script {
public:
    float spacing = 0;
    Vec4 padding{};  // left, right, top, bottom

    void OnEnable() override { layout(); }
    void LateUpdate() override { layout(); }
    // Places the active children now.
    void layout();
    // The size (canvas units) that holds the active children, padding included.
    Vec2 preferredSize() const;

protected:
    explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}
    template <class T>
    static void describeLayout(ClassBuilder<T>& c) {
        SL_BIND(c, spacing);
        SL_BIND(c, padding);
    }

private:
    bool horizontal_;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(true) {}
    static void describe(ClassBuilder<HorizontalLayoutGroup>& c) { describeLayout(c); }
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(false) {}
    static void describe(ClassBuilder<VerticalLayoutGroup>& c) { describeLayout(c); }
};

}  // namespace sl
