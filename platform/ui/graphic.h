// The visible elements of a canvas: images and texts. A graphic with
// raycastTarget set catches the pointer: it takes the click itself (or
// hands it to the control it belongs to) and hides whatever lies beneath,
// which is how a full-screen overlay blocks the screen behind it.
#pragma once

#include <memory>
#include <string>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/enum_codec.h"
#include "platform/visual/sprite.h"

namespace sl {

class Graphic : public Component {
public:
    static void describe(ClassBuilder<Graphic>& c);

    Color color = Color::white();
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr const char* names[] = {"simple", "sliced", "tiled", "filled"};
};
template <>
struct FieldCodec<ImageType> : EnumFieldCodec<ImageType> {};
template <>
struct EnumNames<FillMethod> {
    static constexpr const char* names[] = {"horizontal", "vertical", "radial90", "radial180",
                                            "radial360"};
};
template <>
struct FieldCodec<FillMethod> : EnumFieldCodec<FillMethod> {};

// A sprite drawn in its rectangle. A filled image shows the part of it
// given by fillAmount, which is kept within 0..1 whatever is assigned:
// horizontal and vertical fills grow from fillOrigin (0 left/bottom, 1
// right/top), radial fills sweep clockwise from fillOrigin.
class Image : public Graphic {
public:
    static void describe(ClassBuilder<Image>& c);

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    void OnEnable() override;  // clamps a value set in data

private:
    float fillAmount_ = 1;
};

// A text's colour left as kDefaultInk is drawn readable on what lies
// behind it: this dark ink on light images and backgrounds, white on dark
// ones. Any other colour is drawn as given.
class Text : public Graphic {
public:
    static constexpr Color kDefaultInk{0.16f, 0.12f, 0.26f, 1};
    static void describe(ClassBuilder<Text>& c);

    Text() { color = kDefaultInk; }
    bool hasDefaultInk() const {
        return color.r == kDefaultInk.r && color.g == kDefaultInk.g && color.b == kDefaultInk.b;
    }

    std::string text;
    int fontSize = 32;
    std::string alignment = "middleCenter";
    std::string font;  // a font resource path; empty: the default font

    void setText(std::string t) { text = std::move(t); }
};

}  // namespace sl
