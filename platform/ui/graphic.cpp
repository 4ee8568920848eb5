#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>

namespace sl {

void Graphic::describe(ClassBuilder<Graphic>& c) {
    c.field("color", &Graphic::color);
    c.field("raycastTarget", &Graphic::raycastTarget);
}

void Image::describe(ClassBuilder<Image>& c) {
    c.inherit<Graphic>();
    c.field("sprite", &Image::sprite);
    c.field("type", &Image::type);
    c.field("fillMethod", &Image::fillMethod);
    c.field("fillOrigin", &Image::fillOrigin);
    c.field("fillClockwise", &Image::fillClockwise);
    c.field("fillAmount", &Image::fillAmount_);
    c.field("preserveAspect", &Image::preserveAspect);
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
    c.field("text", &Text::text);
    c.field("fontSize", &Text::fontSize);
    c.field("alignment", &Text::alignment);
    c.field("font", &Text::font);
}

static const bool registeredImage = registerClass<Image>("Image");
static const bool registeredText = registerClass<Text>("Text");

}  // namespace sl
