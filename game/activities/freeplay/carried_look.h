// The slime's look carried in from the activity that made it, for the
// poking, stretch and squeeze scenes: a material from one of the scene's
// lists, or a colour laid on the scene's own material.
//
// What is read: "goldVal" (gold activity colour, 1-based), "unicornval"
// (where the slime came from: 1 unicorn, 2 galaxy, 3 rainbow, 4 DIY) and
// the cosmetic colour numbers (ChosenColour). The poking scene tests
// "goldVal" before "unicornval", the stretch and squeeze scenes after it;
// otherwise the rules are the same. A colour number outside its list (0
// before any cosmetic scene ran, a gold number past the five) picks
// nothing: the slime keeps the scene's material and colour, with one
// warning from the lookup.
#pragma once

#include <memory>
#include <optional>

#include "platform/script.h"
#include "platform/visual/material.h"
#include "platform/visual/renderers.h"

struct CarriedLooks {
    const sl::List<std::shared_ptr<sl::Material>>& goldMat;
    const sl::List<std::shared_ptr<sl::Material>>& unicorn;
    const sl::List<std::shared_ptr<sl::Material>>& glaxy;
    const std::shared_ptr<sl::Material>& rainbow;
    const sl::List<sl::Color>& plain;  // laid on the scene's own material
};

enum class GoldRule { First, AfterOrigin };

struct CarriedLook {
    std::shared_ptr<sl::Material> material;  // set, or else colour
    sl::Color colour;
};

// The look the rules pick, or nothing (the slime stays as it is).
std::optional<CarriedLook> carriedLook(const CarriedLooks& looks, GoldRule gold, const char* who);

// Puts the look on a renderer: its material, or the colour on its own copy.
void applyLook(sl::Renderer* renderer, const CarriedLook& look);
