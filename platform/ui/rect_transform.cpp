#include "platform/ui/rect_transform.h"

namespace sl {

void RectTransform::describe(ClassBuilder<RectTransform>& c) {
    c.field("anchorMin", &RectTransform::anchorMin);
    c.field("anchorMax", &RectTransform::anchorMax);
    c.field("pivot", &RectTransform::pivot);
    c.field("sizeDelta", &RectTransform::sizeDelta);
    c.field("anchoredPosition", &RectTransform::anchoredPosition);
}

static const bool registered = registerClass<RectTransform>("RectTransform");

}  // namespace sl
