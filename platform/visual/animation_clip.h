// Keyframed transform animations from data, for the Animator.
//
//   resources/animations/bounce.yaml:
//     animation:
//       length: 1
//       loop: true
//       curves:
//         - {property: position, keys: [[0, 0, 0, 0], [0.5, 0, 1, 0], [1, 0, 0, 0]]}
//         - {path: "Eyes", property: scale, keys: [[0, 1, 1, 1], [1, 1, 0.2, 1]]}
//       events:
//         - {time: 0.5, operation: "OnBounceTop", argument: 1}
//
// Properties: position, rotation (Euler degrees), scale, all local; `path`
// names a descendant of the animated object ("" for itself). Keys are
// [time, x, y, z] and are blended linearly; before the first key and after
// the last the end values hold. Events call an operation by name on the
// animated object's components when playback passes their time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/math.h"
#include "platform/core/value.h"

namespace sl {

enum class AnimatedProperty { Position, Rotation, Scale };

struct AnimationKey {
    float time = 0;
    Vec3 value{};
};

struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;  // by time

    Vec3 evaluate(float t) const;
};

struct AnimationEvent {
    float time = 0;
    std::string operation;
    Value argument;
};

class AnimationClip : public Asset {
public:
    static constexpr const char* kAssetKind = "animation";

    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // by time
};

}  // namespace sl
