/*
 * Expands a 64-bit seed into four state words and steps them with integer arithmetic; the range
 * functions map each output to floats or ints.
 */
#include "platform/core/random.h"

namespace sl {

// Advances x and returns a scrambled copy, so successive calls differ.
static uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// k must be 1 to 31; a shift by 32 would be undefined.
static uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// The generator would stay at zero forever from an all-zero state; two successive splitmix outputs
// cannot both be zero.
void RandomSource::reseed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = splitmix(x), b = splitmix(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t RandomSource::next() {
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

float RandomSource::value() {
    // 24 random bits over 2^24 - 1, so both 0 and 1 can come out.
    return static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomSource::range(float min, float max) {
    return min + (max - min) * value();
}

int RandomSource::range(int min, int max) {
    if (max <= min)
        return min;
    // For min = -2 and max = 3 the span is 5, the remainder 0 to 4, and the result -2 to 2.
    uint32_t span = static_cast<uint32_t>(max - min);
    return min + static_cast<int>(next() % span);
}

}  // namespace sl
