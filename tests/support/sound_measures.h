// Simple measures of recorded or synthesised sound for tests: loudness over
// windows, peak, and the spectral centroid (where the sound's energy sits
// in frequency), so tests check what a listener hears, not exact bytes.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace sl::test {

inline float rms(const std::vector<float>& s, size_t from, size_t count) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = from; i < std::min(s.size(), from + count); ++i, ++n)
        sum += double(s[i]) * s[i];
    return n ? static_cast<float>(std::sqrt(sum / n)) : 0.0f;
}

inline float peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s)
        p = std::max(p, std::abs(v));
    return p;
}

// Centroid in Hz of a window of `count` samples (a plain DFT, Hann window).
inline float spectralCentroid(const std::vector<float>& s, size_t from, size_t count, int rate) {
    count = std::min(count, s.size() > from ? s.size() - from : 0);
    double weighted = 0, total = 0;
    for (size_t k = 1; k < count / 2; ++k) {
        double re = 0, im = 0;
        for (size_t i = 0; i < count; ++i) {
            const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (count - 1));
            const double a = 2 * std::numbers::pi * k * i / count;
            re += s[from + i] * w * std::cos(a);
            im -= s[from + i] * w * std::sin(a);
        }
        const double magnitude = std::sqrt(re * re + im * im);
        weighted += magnitude * k * rate / count;
        total += magnitude;
    }
    return total > 0 ? static_cast<float>(weighted / total) : 0.0f;
}

// Mono from interleaved stereo.
inline std::vector<float> monoOf(const std::vector<float>& stereo) {
    std::vector<float> m(stereo.size() / 2);
    for (size_t i = 0; i < m.size(); ++i)
        m[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    return m;
}

}  // namespace sl::test
