// Running the squishlab executable from the renderer's tests, and looking
// at the pictures it writes with checks that tolerate driver differences.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/render/png_file.h"

namespace sl::render::test {

struct ProcessResult {
    int exitCode = -1;
    std::string output;
};

inline ProcessResult runCommand(const std::string& command) {
    ProcessResult r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p))
        r.output.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline std::string squishlab() {
    return std::string(SL_BINARY_DIR) + "/squishlab";
}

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
