// PNG files for screenshots (libpng). Pixels are 8-bit RGBA rows from the
// top of the picture down.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sl::render {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, top row first

    const uint8_t* at(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// The image scaled to a height (width in proportion), each new pixel the
// average of the pixels it covers.
RgbaImage scaledToHeight(const RgbaImage& image, int height);
// Pictures side by side on a background, with a gap between and around them.
RgbaImage sideBySide(const std::vector<RgbaImage>& pictures, int gap, const uint8_t background[4]);

// Writes the image; false with the reason in error. Creates missing folders.
bool writePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error);
// Reads any 8-bit PNG as RGBA; false with the reason in error.
bool readPng(const std::filesystem::path& file, RgbaImage& image, std::string& error);

}  // namespace sl::render
