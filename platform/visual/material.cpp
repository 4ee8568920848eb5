/*
 * Loads materials from YAML, copies them for single renderers and keeps the global shader values.
 * loadMaterial, registered as the loader for its kind, fills a fresh Material step by step and
 * returns it only when its checks have passed; otherwise it returns null with a message in error.
 * Properties and globals sit in maps keyed by name, where a missing name reads as a fallback or
 * zero.
 */
#include "platform/visual/material.h"

#include <algorithm>
#include <utility>

#include "platform/core/class_wide.h"
#include "platform/visual/asset_file.h"

namespace sl {

float Material::getFloat(std::string_view property, float fallback) const {
    auto it = floats.find(property);
    return it == floats.end() ? fallback : it->second;
}

Vec4 Material::getVector(std::string_view property) const {
    auto it = vectors.find(property);
    return it == vectors.end() ? Vec4{} : it->second;
}

// Names match exactly, case included; out is written only on a match, so an unknown name leaves it
// as it was.
bool materialLookFromName(std::string_view name, MaterialLook& out) {
    static constexpr std::pair<std::string_view, MaterialLook> kLooks[] = {
        {"plain", MaterialLook::plain}, {"wet", MaterialLook::wet},
        {"glitter", MaterialLook::glitter}, {"metal", MaterialLook::metal},
        {"clear", MaterialLook::clear}, {"wall", MaterialLook::wall},
        {"cloth", MaterialLook::cloth}, {"wood", MaterialLook::wood}};
    for (const auto& [n, look] : kLooks) {
        if (n == name) {
            out = look;
            return true;
        }
    }
    return false;
}

std::shared_ptr<Material> Material::instanceCopy() const {
    auto m = std::make_shared<Material>();
    m->path = path;
    // A copy of a copy gets the suffix twice.
    m->name = name + " (Instance)";
    m->color = color;
    m->transparent = transparent;
    m->texture = texture;
    m->look = look;
    m->gloss = gloss;
    m->color2 = color2;
    m->shadow = shadow;
    // The maps are copied by value, so setFloat or setVector on the copy leaves the source alone.
    m->floats = floats;
    m->vectors = vectors;
    return m;
}

namespace {

// Process-wide like the shader globals they model; reset between tests
// with the class-wide state.
struct ShaderGlobals {
    std::map<std::string, Vec4, std::less<>> vectors;
    std::map<std::string, float, std::less<>> floats;
};

ShaderGlobals& globals() {
    static ShaderGlobals g;
    // Being static, this registers the reset once, on the first use of the globals. The reset
    // assigns into g, so references to it stay valid while both maps are emptied.
    static const bool resetRegistered = [] {
        registerClassWideReset([] { g = ShaderGlobals{}; });
        return true;
    }();
    (void)resetRegistered;
    return g;
}

std::shared_ptr<Asset> loadMaterial(const std::filesystem::path& contentDir,
                                    const std::string& path, std::string& error) {
    std::optional<YAML::Node> body = readAssetYaml(contentDir, path, "material", error);
    if (!body) {
        // readAssetYaml adds no message only when it finds no file; what it says about a malformed
        // one is kept.
        if (error.empty())
            error = "no material \"" + path + "\" (resources/" + path + ".yaml)";
        return nullptr;
    }
    const YAML::Node& n = *body;
    auto m = std::make_shared<Material>();
    m->name = n["name"] ? n["name"].Scalar() : assetBaseName(path);
    try {
        if (n["color"]) {
            float c[4];
            // Takes 3 or 4 numbers or a hex string: "#66ddaa" gives 0x66 / 255 = 0.4, then about
            // 0.87 and 0.67, with alpha 1.
            if (!yamlColor(n["color"], c)) {
                error = "material \"" + path + "\": bad colour";
                return nullptr;
            }
            m->color = {c[0], c[1], c[2], c[3]};
        }
        if (n["color2"]) {
            float c[4];
            if (!yamlColor(n["color2"], c)) {
                error = "material \"" + path + "\": bad color2";
                return nullptr;
            }
            m->color2 = {c[0], c[1], c[2], c[3]};
        }
        // Without a look key the test stops early and the look stays plain.
        if (n["look"] && !materialLookFromName(n["look"].Scalar(), m->look)) {
            error = "material \"" + path + "\": unknown look \"" + n["look"].Scalar() +
                    "\" (plain, wet, glitter, metal, clear, wall, cloth, wood)";
            return nullptr;
        }
        if (n["bounds"])
            m->bounds = n["bounds"].Scalar();
        if (n["gloss"])
            m->gloss = std::clamp(n["gloss"].as<float>(), 0.0f, 1.0f);
        if (n["shadow"])
            m->shadow = std::clamp(n["shadow"].as<float>(), 0.0f, 1.0f);
        // A clear slime is see-through whatever its alpha says.
        m->transparent = n["transparent"] ? n["transparent"].as<bool>()
                                          : m->color.a < 1 || m->look == MaterialLook::clear;
        if (n["texture"])
            m->texture = n["texture"].Scalar();
        if (const YAML::Node& f = n["floats"]) {
            for (const auto& kv : f)
                m->floats[kv.first.Scalar()] = kv.second.as<float>();
        }
        if (const YAML::Node& v = n["vectors"]) {
            for (const auto& kv : v) {
                const YAML::Node& q = kv.second;
                if (!q.IsSequence() || q.size() != 4) {
                    error = "material \"" + path + "\": vector " + kv.first.Scalar() +
                            " needs four numbers";
                    return nullptr;
                }
                m->vectors[kv.first.Scalar()] = {q[0].as<float>(), q[1].as<float>(),
                                                 q[2].as<float>(), q[3].as<float>()};
            }
        }
    } catch (const YAML::Exception& e) {
        // as<> throws when a value does not convert, so one bad number rejects the whole material
        // instead of leaving a default in place.
        error = "material \"" + path + "\": " + e.what();
        return nullptr;
    }
    return m;
}

// Initialising this constant registers the loader during static initialisation, so nothing here
// has to call it.
const bool registered = registerAssetKind(Material::kAssetKind, loadMaterial);

}  // namespace

namespace Shader {
void setGlobalVector(const std::string& name, Vec4 value) {
    globals().vectors[name] = value;
}
Vec4 globalVector(std::string_view name) {
    auto& v = globals().vectors;
    // find, unlike operator[], adds no entry on a read, and the std::less<> comparator lets it
    // take a string_view without building a string.
    auto it = v.find(name);
    return it == v.end() ? Vec4{} : it->second;
}
void setGlobalFloat(const std::string& name, float value) {
    globals().floats[name] = value;
}
float globalFloat(std::string_view name) {
    auto& f = globals().floats;
    auto it = f.find(name);
    return it == f.end() ? 0 : it->second;
}
}  // namespace Shader

}  // namespace sl
