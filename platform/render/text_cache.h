// Texts as pictures, through SDL2_ttf with Debian's DejaVu Sans
// (fonts-dejavu-core). A text is rendered once in white at its pixel size
// and tinted when drawn, so a colour change costs nothing; pictures not
// asked for during the last few seconds of frames are dropped.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/render/draw_list.h"

typedef struct _TTF_Font TTF_Font;

namespace sl::render {

constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

enum class LineAlign { Left, Center, Right };

struct TextPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // white with coverage in alpha
    uint64_t version = 1;
    long lastUsed = 0;
    TextureSource texture() const {
        return {this, version, width, height, rgba.empty() ? nullptr : rgba.data(), true};
    }
};

class TextCache {
public:
    explicit TextCache(std::string fontFile = kDefaultFontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // False with the reason when the font cannot be opened.
    bool ready(std::string& error) const;
    // The picture of one text at a pixel size, wrapped at wrapWidth pixels
    // (0: one line per line of the text). nullptr for an empty text or no
    // font. Lines are laid left, centred or right within the picture's
    // width by lineAlign. The pointer stays valid until endFrame drops it.
    const TextPicture* picture(const std::string& text, int pixelSize, int wrapWidth = 0,
                               bool bold = false, LineAlign lineAlign = LineAlign::Left);
    // Line height in pixels at a size.
    int lineHeight(int pixelSize, bool bold = false);
    void endFrame();

private:
    TTF_Font* font(int pixelSize, bool bold);

    std::string fontFile_;
    std::string boldFile_;
    std::string error_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, int, bool, LineAlign>, std::unique_ptr<TextPicture>>
        pictures_;
    long frame_ = 0;
    bool initialised_ = false;
};

}  // namespace sl::render
