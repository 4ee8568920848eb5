// Running the squishlab executable from the renderer's tests, and looking
// at the pictures it writes with checks that tolerate driver differences.
#pragma once

#include <string>

#include "platform/render/png_file.h"
#include "tests/support/run_command.h"

namespace sl::render::test {

using sl::test::ProcessResult;
using sl::test::runCommand;
using sl::test::squishlab;

// A rectangle of the picture in PNG rows (y down from the top).
struct Region {
    int x0, y0, x1, y1;
};

// How many pixels of the region satisfy a test on (r, g, b).
template <class Test>
int countPixels(const RgbaImage& image, Region region, Test test) {
    int count = 0;
    for (int y = std::max(0, region.y0); y < std::min(image.height, region.y1); ++y) {
        for (int x = std::max(0, region.x0); x < std::min(image.width, region.x1); ++x) {
            const uint8_t* p = image.at(x, y);
            if (test(p[0], p[1], p[2]))
                ++count;
        }
    }
    return count;
}

inline bool isReddish(int r, int g, int b) {
    return r > 120 && r > 2 * g && r > 2 * b;
}
inline bool isGreenish(int r, int g, int b) {
    return g > 150 && g > r + 60 && g > b + 60;
}
inline bool isNearWhite(int r, int g, int b) {
    return r > 215 && g > 215 && b > 215;
}

}  // namespace sl::render::test
