// A scrolling list: the ScrollRect's own rectangle is the window onto its
// `content`, which the primary pointer drags along one axis (vertical
// unless `horizontal`), clamped so the content never leaves a gap: its top
// (left) edge stays at or beyond the window's, and its far edge at or
// beyond the window's far edge while it is longer than the window.
//
// Decisions a reader may question:
// - A drag starts when the pointer goes down inside the window and what
//   lies on top there is the window or something inside it (a button in
//   the list); an overlay above the list keeps its presses. Buttons in the
//   list still click on a tap; a drag that ends over the pressed button
//   clicks it too (no drag threshold yet).
// - The content's length is its own rectangle, or, when the content holds
//   a layout group, what the group needs (preferredSize), so a list of
//   items needs no hand-set size.
// - It anchors and pivots the content at the window's top-left corner, so
//   the scroll offset is the content's anchoredPosition along the axis (y,
//   or minus x for a horizontal list).
// - Moves are in canvas units: pointer pixels divided by the canvas scale.
//   The window and content are expected unscaled by their Transforms.
// - Without a content, or disabled, it does nothing.
#pragma once

#include "platform/core/class_builder.h"
#include "platform/core/object.h"
#include "platform/core/script.h"

namespace sl {

class ScrollRect : public Script {
public:
    static void describe(ClassBuilder<ScrollRect>& c);

    Ref<GameObject> content;
    bool horizontal = false;

    bool dragging() const { return dragging_; }
    // How far the content is scrolled, in canvas units from its start (0:
    // top or left edge showing), and the most it can be.
    float scrollOffset() const;
    float maxScrollOffset() const;
    // Scrolls to an offset, clamped.
    void setScrollOffset(float offset);

    void Update() override;
    void OnDisable() override { dragging_ = false; }

private:
    float contentLength() const;
    float windowLength() const;
    float pixelsPerUnit() const;

    bool dragging_ = false;
    float startOffset_ = 0;
    float startPointer_ = 0;
};

}  // namespace sl
