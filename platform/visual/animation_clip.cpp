/*
 * Loads animation clips from YAML and samples their curves. loadAnimation builds a clip from
 * curves and events, sorts both by time and returns null with an error text on bad data, so a
 * half-read clip is not handed out. evaluate relies on that key order. The loader is registered
 * for the clip's asset kind during static initialization.
 */
#include "platform/visual/animation_clip.h"

#include <algorithm>

#include "platform/ui/ui_binding.h"
#include "platform/visual/asset_file.h"

namespace sl {

// Finds the first key at or after t and blends from the one before it. With y 0 at time 0 and y 1
// at 0.5, t = 0.25 gives (0.25 - 0) / 0.5 = 0.5, so y is 0.5. Two keys at one time make a jump:
// the first holds at that time, and blending goes on from the second.
Vec3 AnimationCurve::evaluate(float t) const {
    if (keys.empty())
        return Vec3::zero();
    // Ensures that the loop below starts with t past the first key. An empty curve gives zero,
    // even for scale.
    if (t <= keys.front().time)
        return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const AnimationKey& a = keys[i - 1];
            const AnimationKey& b = keys[i];
            const float span = b.time - a.time;
            return span > 0 ? lerp(a.value, b.value, (t - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

namespace {

std::shared_ptr<Asset> loadAnimation(const std::filesystem::path& contentDir,
                                     const std::string& path, std::string& error) {
    std::optional<YAML::Node> body = readAssetYaml(contentDir, path, "animation", error);
    if (!body) {
        // A reason already set by the reader is kept; an empty one is reported as a missing
        // animation.
        if (error.empty())
            error = "no animation \"" + path + "\" (resources/" + path + ".yaml)";
        return nullptr;
    }
    const YAML::Node& n = *body;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = n["name"] ? n["name"].Scalar() : assetBaseName(path);
    try {
        clip->length = yamlFloat(n, "length", clip->length);
        clip->loop = n["loop"] ? n["loop"].as<bool>() : false;
        for (const YAML::Node& c : n["curves"]) {
            AnimationCurve curve;
            curve.path = c["path"] ? c["path"].Scalar() : "";
            // A missing property becomes empty text and is refused below like an unknown one.
            const std::string prop = c["property"] ? c["property"].Scalar() : "";
            if (prop == "position") {
                curve.property = AnimatedProperty::Position;
            } else if (prop == "rotation") {
                curve.property = AnimatedProperty::Rotation;
            } else if (prop == "scale") {
                curve.property = AnimatedProperty::Scale;
            } else {
                error = "animation \"" + path + "\": unknown property \"" + prop + "\"";
                return nullptr;
            }
            for (const YAML::Node& k : c["keys"]) {
                if (!k.IsSequence() || k.size() != 4) {
                    error = "animation \"" + path + "\": a key is [time, x, y, z]";
                    return nullptr;
                }
                curve.keys.push_back(
                    {k[0].as<float>(), {k[1].as<float>(), k[2].as<float>(), k[3].as<float>()}});
            }
            // Stable, so keys with equal times keep their file order, which decides the direction
            // of a jump.
            std::stable_sort(
                curve.keys.begin(), curve.keys.end(),
                [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
            clip->curves.push_back(std::move(curve));
        }
        for (const YAML::Node& e : n["events"]) {
            AnimationEvent ev;
            ev.time = yamlFloat(e, "time", 0);
            ev.operation = e["operation"] ? e["operation"].Scalar() : "";
            // Stays an empty Value when the event has no argument.
            ev.argument = valueFromYaml(e["argument"]);
            if (ev.operation.empty()) {
                error = "animation \"" + path + "\": an event needs an operation";
                return nullptr;
            }
            clip->events.push_back(std::move(ev));
        }
        std::stable_sort(
            clip->events.begin(), clip->events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    } catch (const YAML::Exception& e) {
        // Reached when a conversion fails, such as text where as<float>() expects a number; the
        // message names the animation.
        error = "animation \"" + path + "\": " + e.what();
        return nullptr;
    }
    return clip;
}

const bool registered = registerAssetKind(AnimationClip::kAssetKind, loadAnimation);

}  // namespace
}  // namespace sl
