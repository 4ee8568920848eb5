/*
 * Binds the five layout fields of RectTransform to its class description and registers the class.
 */
#include "platform/ui/rect_transform.h"

namespace sl {

void RectTransform::describe(ClassBuilder<RectTransform>& c) {
    SL_BIND(c, anchorMin);
    SL_BIND(c, anchorMax);
    SL_BIND(c, pivot);
    SL_BIND(c, sizeDelta);
    SL_BIND(c, anchoredPosition);
}

SL_REGISTER(RectTransform);

}  // namespace sl
