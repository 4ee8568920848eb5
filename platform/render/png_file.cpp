// Uses libpng's simplified API, which handles every colour type on reading.
#include "platform/render/png_file.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace sl::render {

RgbaImage scaledToHeight(const RgbaImage& image, int height) {
    // Shrinks only: a height that is not smaller than the image's, or not positive, returns an
    // unchanged copy.
    if (image.height <= 0 || height <= 0 || height >= image.height)
        return image;
    RgbaImage out;
    out.height = height;
    // The division drops the fraction: 1600x900 at height 300 becomes 533 wide. The floor of 1
    // keeps a very narrow picture from vanishing.
    out.width = std::max(1, image.width * height / image.height);
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        // The source rows [sy0, sy1) behind one new row. From 900 rows to 400, the first four new
        // rows take 0-1, 2-3, 4-5 and 6-8: neighbours share a boundary, so no source row is
        // skipped or counted twice.
        int sy0 = y * image.height / out.height, sy1 = (y + 1) * image.height / out.height;
        for (int x = 0; x < out.width; ++x) {
            int sx0 = x * image.width / out.width, sx1 = (x + 1) * image.width / out.width;
            unsigned sum[4] = {0, 0, 0, 0}, n = 0;
            // The upper limits give at least one sample per axis, which keeps n above zero for the
            // division below.
            for (int sy = sy0; sy < std::max(sy1, sy0 + 1); ++sy) {
                for (int sx = sx0; sx < std::max(sx1, sx0 + 1); ++sx, ++n) {
                    const uint8_t* p = image.at(sx, sy);
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
                }
            }
            uint8_t* q = &out.pixels[(static_cast<size_t>(y) * out.width + x) * 4];
            for (int c = 0; c < 4; ++c)
                q[c] = static_cast<uint8_t>(sum[c] / n);
        }
    }
    return out;
}

RgbaImage sideBySide(const std::vector<RgbaImage>& pictures, int gap, const uint8_t background[4]) {
    RgbaImage out;
    out.width = gap;
    for (const RgbaImage& p : pictures) {
        out.width += p.width + gap;
        // The tallest picture sets the height. Shorter ones start at the same top gap and leave
        // background below them.
        out.height = std::max(out.height, p.height + 2 * gap);
    }
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = background[i % 4];
    int left = gap;
    for (const RgbaImage& p : pictures) {
        for (int y = 0; y < p.height; ++y) {
            std::memcpy(&out.pixels[(static_cast<size_t>(y + gap) * out.width + left) * 4],
                        p.at(0, y), static_cast<size_t>(p.width) * 4);
        }
        left += p.width + gap;
    }
    return out;
}

bool writePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error) {
    // libpng gets a bare pointer and reads width * height * 4 bytes from it, so a shorter vector
    // would be read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        error = "the picture has no pixels";
        return false;
    }
    std::error_code ec;
    // A failure to create the folder is not reported from ec; it shows up as the failed write
    // below.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    png_image png;
    // libpng's simplified API expects a zeroed struct with the version filled in before the first
    // call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, file.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        error = "cannot write " + file.string() + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

bool readPng(const std::filesystem::path& file, RgbaImage& image, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) {
        error = "cannot read " + file.string() + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE, which works out the byte count from the format as well as
    // the size.
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.assign(PNG_IMAGE_SIZE(png), 0);
    // On a failure here the image already has its new size, unlike a failed open, which leaves it
    // untouched.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        error = "cannot decode " + file.string() + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

}  // namespace sl::render
