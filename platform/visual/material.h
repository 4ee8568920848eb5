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
// Global shader vectors ("_Slime_Bounds") are one table for every shader,
// set by scripts and read by the renderer.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/asset.h"
#include "platform/core/math.h"

namespace sl {

class Material : public Asset {
public:
    static constexpr const char* kAssetKind = "material";

    std::string name;
    Color color = Color::white();
    bool transparent = false;
    std::string texture;  // resource path, empty for none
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
