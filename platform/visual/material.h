// Materials: how a renderer colours its surface. Colour (with alpha),
// transparency, a texture (a sprite or PNG resource path) and named float
// and vector properties the shaders read ("_WindStrength").
//
//   resources/materials/slime.yaml:
//     material: {color: "#66ddaa", transparent: true, texture: "sprites/dots",
//                floats: {_WindStrength: 0.2}, vectors: {_Tint: [1, 1, 1, 1]}}
//
// A material asset is shared; Renderer::material() hands each renderer its
// own copy on first use, so one slime turning pink leaves the others alone.
//
// A look picks how the lit mesh shader shades the surface (empty: plain
// lit colour); the table below is the whole list. `gloss` (0..1) sets how
// tight and bright the highlight is, `color2` is the second colour of a
// wall gradient, cloth check or wood grain, `shadow` (0..1) the darkness
// of a soft contact shadow drawn under the mesh where it rests.
//
//     material: {color: "#7ee8b0", look: wet, gloss: 0.8, shadow: 0.35}
//     material: {color: "#ffe9a8", look: wall, color2: "#ffb8d8"}
//     material: {color: "#ff8fc7", look: wet, color2: "#a46cf0", bounds: "_Slime_Bounds"}
//
// Global shader vectors ("_Slime_Bounds") are one table for every shader,
// set by scripts and read by the renderer.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/asset.h"
#include "platform/core/math.h"

namespace sl {

// The shading of a material. wet: glossy slime (highlight, fresnel rim,
// light through the thin edges); glitter: wet with sparkles; metal: a
// mirror-like gold or silver; clear: see-through wet slime; wall: a
// vertical gradient from color2 (bottom) to color (top); cloth: a gingham
// check of color and color2; wood: planks of color with grain lines of color2.
enum class MaterialLook { plain, wet, glitter, metal, clear, wall, cloth, wood };

// The look named in data ("wet"), false for an unknown name.
bool materialLookFromName(std::string_view name, MaterialLook& out);

class Material : public Asset {
public:
    static constexpr const char* kAssetKind = "material";

    std::string name;
    Color color = Color::white();
    bool transparent = false;
    std::string texture;  // resource path, empty for none
    MaterialLook look = MaterialLook::plain;
    float gloss = 0.6f;
    Color color2 = Color::white();
    float shadow = 0;  // contact shadow darkness, 0 for none
    // The name of a global vector (x0, y0, x1, y1) over which the slime
    // looks shade from color2 at the bottom of the first texture
    // coordinates' box to color at its top, brightest highlight near the top
    // ("_Slime_Bounds"); empty for none.
    std::string bounds;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Vec4, std::less<>> vectors;

    float getFloat(std::string_view property, float fallback = 0) const;
    void setFloat(const std::string& property, float value) { floats[property] = value; }
    bool hasFloat(std::string_view property) const { return floats.count(property) > 0; }
    Vec4 getVector(std::string_view property) const;
    void setVector(const std::string& property, Vec4 value) { vectors[property] = value; }

    // A separate copy, named "<name> (Instance)".
    std::shared_ptr<Material> instanceCopy() const;
};

namespace Shader {
void setGlobalVector(const std::string& name, Vec4 value);
Vec4 globalVector(std::string_view name);  // zero when never set
void setGlobalFloat(const std::string& name, float value);
float globalFloat(std::string_view name);
}  // namespace Shader

}  // namespace sl
