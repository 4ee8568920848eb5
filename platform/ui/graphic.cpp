/*
 * Binds the fields of images and texts to scene data and keeps an image's fill amount within 0..1.
 */
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>

namespace sl {

void Graphic::describe(ClassBuilder<Graphic>& c) {
    SL_BIND(c, color);
    SL_BIND(c, raycastTarget);
}

void Image::describe(ClassBuilder<Image>& c) {
    c.inherit<Graphic>();
    SL_BIND(c, sprite);
    SL_BIND(c, type);
    SL_BIND(c, fillMethod);
    SL_BIND(c, fillOrigin);
    SL_BIND(c, fillClockwise);
    // Binding the member bypasses setFillAmount(), so a value from data may be out of range until
    // OnEnable() passes it through the setter, where 1.5 becomes 1.
    c.field("fillAmount", &Image::fillAmount_);
    SL_BIND(c, preserveAspect);
}

void Image::setFillAmount(float amount) {
    // NaN stays out too: it compares false both ways and would stick.
    fillAmount_ = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
}

void Image::OnEnable() {
    setFillAmount(fillAmount_);
}

void Text::describe(ClassBuilder<Text>& c) {
    c.inherit<Graphic>();
    SL_BIND(c, text);
    SL_BIND(c, fontSize);
    SL_BIND(c, alignment);
    SL_BIND(c, font);
}

SL_REGISTER(Image);
SL_REGISTER(Text);

}  // namespace sl
