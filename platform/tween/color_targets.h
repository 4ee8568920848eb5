// How preset colour and fade tweens find the colour of their object.
//
// The components that own a colour (UI images, sprites, texts, materials)
// each register one finder from their source file; a "Color" or "Fade"
// preset asks the finders in registration order and animates the first
// colour found. Scripts do not need this: they pass getter and setter to
// tween::color and tween::fade directly.
//
//   static const bool registered = sl::registerColorTarget(
//       [](sl::GameObject& o) -> std::optional<sl::ColorTarget> {
//           auto* image = o.getComponent<Image>();
//           if (!image)
//               return std::nullopt;
//           return sl::ColorTarget{*image, [image] { return image->color; },
//                                  [image](sl::Color c) { image->color = c; }};
//       });
#pragma once

#include <functional>
#include <optional>

#include "platform/tween/tween.h"

namespace sl {

struct ColorTarget {
    TweenOwner owner;
    ColorGetter get;
    ColorSetter set;
};

using ColorTargetFinder = std::function<std::optional<ColorTarget>(GameObject&)>;

bool registerColorTarget(ColorTargetFinder finder);
std::optional<ColorTarget> findColorTarget(GameObject& object);

}  // namespace sl
