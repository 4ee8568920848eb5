/*
 * Builds a Sprite asset from a YAML description or a bare PNG. loadSprite() is registered as the
 * loader for its asset kind and picks the source: YAML first, then a PNG of the same path. Inside
 * the YAML, `png` wins over `text`, and `text` over `shape`. The YAML helpers report failure by
 * returning false with `error` set, upon which loadSprite() returns null.
 */
#include "platform/visual/sprite.h"

#include <algorithm>
#include <cstring>

#include "platform/visual/asset_file.h"

namespace sl {

bool readPngSize(const std::string& file, int& width, int& height) {
    std::vector<unsigned char> b;
    // The sizes end at byte 24: 8 bytes of signature, 4 of chunk length, the name IHDR at 12, then
    // width at 16 and height at 20.
    if (!readBinaryFile(file, b) || b.size() < 24)
        return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(b.data(), kSignature, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return false;
    // PNG numbers are big-endian: bytes 0, 0, 1, 0 give 256. A number with its top bit set turns
    // negative and is refused by the last check.
    auto u32 = [&b](size_t at) {
        return static_cast<int>((b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]);
    };
    width = u32(16);
    height = u32(20);
    return width > 0 && height > 0;
}

namespace {

const char* const kShapes[] = {"rect", "circle", "roundedRect", "star", "heart", "blob", "lips", "nose"};

bool readColor(const YAML::Node& n, const std::string& path, Color& out, std::string& error) {
    float c[4];
    if (!yamlColor(n, c)) {
        error = "sprite \"" + path + "\": bad colour";
        return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool readBorder(const YAML::Node& n, const std::string& path, Sprite& sprite, std::string& error) {
    if (!n.IsSequence() || n.size() != 4) {
        error = "sprite \"" + path + "\": border must be [left, bottom, right, top] in pixels";
        return false;
    }
    float b[4];
    for (int i = 0; i < 4; ++i) {
        b[i] = n[i].as<float>();
        // Written as a negated test so that NaN, for which b[i] >= 0 is false, is refused too.
        if (!(b[i] >= 0)) {
            error = "sprite \"" + path + "\": a border cannot be negative";
            return false;
        }
    }
    sprite.border = {b[0], b[1], b[2], b[3]};
    return true;
}

bool readTextSprite(const YAML::Node& n, const std::string& path, Sprite& sprite,
                    std::string& error) {
    sprite.shape.clear();
    sprite.text = n["text"].Scalar();
    if (sprite.text.empty()) {
        error = "sprite \"" + path + "\": an empty text";
        return false;
    }
    sprite.fontSize = n["fontSize"] ? n["fontSize"].as<int>() : sprite.fontSize;
    if (sprite.fontSize < 4 || sprite.fontSize > 512) {
        error = "sprite \"" + path + "\": fontSize " + std::to_string(sprite.fontSize) +
                " outside 4 to 512";
        return false;
    }
    if (n["color"] && !readColor(n["color"], path, sprite.color, error))
        return false;
    sprite.bold = n["bold"] && n["bold"].as<bool>();
    // An estimate of the picture's size: the longest line and the lines.
    int lines = 1, longest = 0, current = 0;
    for (char ch : sprite.text) {
        if (ch == '\n') {
            ++lines;
            current = 0;
        } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {  // one per UTF-8 letter
            longest = std::max(longest, ++current);
        }
    }
    // "+1" at fontSize 64 has longest = 2 and one line, so both sides come to 76.8, cut to 76. The
    // minimum of 1 covers a text of nothing but line breaks.
    sprite.width = std::max(1, static_cast<int>(0.6f * sprite.fontSize * longest));
    sprite.height = static_cast<int>(1.2f * sprite.fontSize * lines);
    return true;
}

std::shared_ptr<Asset> loadSprite(const std::filesystem::path& contentDir, const std::string& path,
                                  std::string& error) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = assetBaseName(path);
    std::optional<YAML::Node> body = readAssetYaml(contentDir, path, "sprite", error);
    std::filesystem::path png;
    if (!body) {
        // No body and no error leads on to the bare PNG; with an error set, the load ends here
        // rather than falling back to a picture.
        if (!error.empty())
            return nullptr;
        auto file = findAssetFile(contentDir, path, "png");
        if (!file) {
            error = "no sprite \"" + path + "\" (resources/" + path + ".yaml or .png)";
            return nullptr;
        }
        png = *file;
    } else {
        const YAML::Node& n = *body;
        if (!n.IsMap()) {
            error = "sprite \"" + path + "\": expected a map";
            return nullptr;
        }
        if (n["name"])
            sprite->name = n["name"].Scalar();
        sprite->pixelsPerUnit = yamlFloat(n, "pixelsPerUnit", sprite->pixelsPerUnit);
        if (n["pivot"] && n["pivot"].IsSequence() && n["pivot"].size() == 2) {
            sprite->pivot = {n["pivot"][0].as<float>(), n["pivot"][1].as<float>()};
        }
        if (n["png"]) {
            // Relative to the YAML's own folder: path "ui/dot" with png "a.png" means
            // resources/ui/a.png.
            png = (contentDir / "resources" / path).parent_path() / n["png"].Scalar();
        } else if (n["text"]) {
            if (!readTextSprite(n, path, *sprite, error))
                return nullptr;
        } else {
            sprite->shape = n["shape"] ? n["shape"].Scalar() : "rect";
            bool known = false;
            for (const char* s : kShapes)
                known = known || sprite->shape == s;
            if (!known) {
                error = "sprite \"" + path + "\": unknown shape \"" + sprite->shape + "\"";
                return nullptr;
            }
            if (n["color"] && !readColor(n["color"], path, sprite->color, error))
                return nullptr;
            if (n["size"] && n["size"].IsSequence() && n["size"].size() == 2) {
                sprite->width = n["size"][0].as<int>();
                sprite->height = n["size"][1].as<int>();
            }
            if (n["radius"])
                sprite->radius = n["radius"].as<float>();
        }
        if (n["border"] && !readBorder(n["border"], path, *sprite, error))
            return nullptr;
    }
    if (!png.empty()) {
        // A PNG sprite has no shape, so the default "rect" is cleared. Its size comes from the
        // file, and a `size` in the YAML is not read.
        sprite->shape.clear();
        sprite->pngFile = png.string();
        if (!readPngSize(sprite->pngFile, sprite->width, sprite->height)) {
            error = "sprite \"" + path + "\": " + sprite->pngFile + " is not a readable PNG";
            return nullptr;
        }
    }
    // Checked last because the size is known only now. Edges may meet but not overlap: 32 + 32
    // fits a width of 64, 40 + 32 does not. A text sprite is held to its estimated size.
    if (sprite->border.x + sprite->border.z > sprite->width ||
        sprite->border.y + sprite->border.w > sprite->height) {
        error = "sprite \"" + path + "\": the border is wider than the picture";
        return nullptr;
    }
    return sprite;
}

// Initialising this constant registers the loader at program start, so no other code here has to
// call it.
const bool registered = registerAssetKind(Sprite::kAssetKind, loadSprite);

}  // namespace
}  // namespace sl
