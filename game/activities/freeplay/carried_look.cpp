#include "game/activities/freeplay/carried_look.h"

#include "game/slime/chosen_colour.h"

using namespace sl;

namespace {

// Stands in for the shared guarded lookup until it lands.
template <class T>
const T* byColourNumber(const List<T>& list, int number, const char* who) {
    if (number < 1 || number > static_cast<int>(list.size())) {
        log::warning(std::string(who) + ": colour number " + std::to_string(number) +
                     " is outside its list of " + std::to_string(list.size()));
        return nullptr;
    }
    return &list[number - 1];
}

std::optional<CarriedLook> fromMaterial(const std::shared_ptr<Material>* m) {
    if (!m || !*m)
        return std::nullopt;
    return CarriedLook{*m, {}};
}

}  // namespace

std::optional<CarriedLook> carriedLook(const CarriedLooks& looks, GoldRule gold, const char* who) {
    const int goldVal = Prefs::getInt("goldVal");
    const int origin = Prefs::getInt("unicornval");
    if (gold == GoldRule::First && goldVal > 0)
        return fromMaterial(byColourNumber(looks.goldMat, goldVal, who));
    switch (origin) {
        case 1: return fromMaterial(byColourNumber(looks.unicorn, ChosenColour::matColors, who));
        case 2: return fromMaterial(byColourNumber(looks.glaxy, ChosenColour::matColors, who));
        case 3: return fromMaterial(&looks.rainbow);
        case 4: return fromMaterial(byColourNumber(looks.unicorn, 1, who));
        default: break;
    }
    if (gold == GoldRule::AfterOrigin && goldVal > 0)
        return fromMaterial(byColourNumber(looks.goldMat, goldVal, who));
    if (const Color* c = byColourNumber(looks.plain, ChosenColour::material_colors, who))
        return CarriedLook{nullptr, *c};
    return std::nullopt;
}

void applyLook(Renderer* renderer, const CarriedLook& look) {
    if (!renderer)
        return;
    if (look.material)
        renderer->setSharedMaterial(look.material);
    else
        renderer->material()->color = look.colour;
}
