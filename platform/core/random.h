// The one seedable random source of the engine. Our own small generator
// (xoshiro128**) and our own range mapping, so a seed gives the same numbers
// on every platform and library version.
#pragma once

#include <cstdint>

namespace sl {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint32_t next();
    // Uniform in [0, 1].
    float value();
    // Uniform float in the closed range [min, max].
    float range(float min, float max);
    // Uniform int in [min, max); min when the range is empty.
    int range(int min, int max);

private:
    uint32_t s_[4];
};

}  // namespace sl
