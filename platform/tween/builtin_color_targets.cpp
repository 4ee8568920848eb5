// The colour each built-in component offers to preset colour and fade
// tweens: UI graphics (images and texts), sprites, then a renderer's own
// material (made the renderer's own on first use, so a fade of one object
// leaves others that share the material alone).
#include "platform/tween/color_targets.h"
#include "platform/ui/graphic.h"
#include "platform/visual/material.h"
#include "platform/visual/renderers.h"
#include "platform/visual/sprite_renderer.h"

namespace sl {
namespace {

template <class C>
std::optional<ColorTarget> colourOf(GameObject& o) {
    auto* c = o.getComponent<C>();
    if (!c)
        return std::nullopt;
    return ColorTarget{*c, [c] { return c->color; }, [c](Color v) { c->color = v; }};
}

std::optional<ColorTarget> materialColourOf(GameObject& o) {
    auto* r = o.getComponent<Renderer>();
    if (!r || !r->material())
        return std::nullopt;
    return ColorTarget{*r, [r] { return r->material()->color; },
                       [r](Color v) { r->material()->color = v; }};
}

const bool registered = registerColorTarget(colourOf<Graphic>) &&
                        registerColorTarget(colourOf<SpriteRenderer>) &&
                        registerColorTarget(materialColourOf);

}  // namespace
}  // namespace sl
