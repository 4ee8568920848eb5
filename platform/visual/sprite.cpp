#include "platform/visual/sprite.h"

#include <cstring>

#include "platform/visual/asset_file.h"

namespace sl {

bool readPngSize(const std::string& file, int& width, int& height) {
    std::vector<unsigned char> b;
    if (!readBinaryFile(file, b) || b.size() < 24)
        return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(b.data(), kSignature, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return false;
    auto u32 = [&b](size_t at) {
        return static_cast<int>((b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]);
    };
    width = u32(16);
    height = u32(20);
    return width > 0 && height > 0;
}

namespace {

const char* const kShapes[] = {"rect", "circle", "roundedRect", "star", "heart", "blob"};

std::shared_ptr<Asset> loadSprite(const std::filesystem::path& contentDir, const std::string& path,
                                  std::string& error) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = assetBaseName(path);
    std::optional<YAML::Node> body = readAssetYaml(contentDir, path, "sprite", error);
    std::filesystem::path png;
    if (!body) {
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
            png = (contentDir / "resources" / path).parent_path() / n["png"].Scalar();
        } else {
            sprite->shape = n["shape"] ? n["shape"].Scalar() : "rect";
            bool known = false;
            for (const char* s : kShapes)
                known = known || sprite->shape == s;
            if (!known) {
                error = "sprite \"" + path + "\": unknown shape \"" + sprite->shape + "\"";
                return nullptr;
            }
            if (n["color"]) {
                float c[4];
                if (!yamlColor(n["color"], c)) {
                    error = "sprite \"" + path + "\": bad colour";
                    return nullptr;
                }
                sprite->color = {c[0], c[1], c[2], c[3]};
            }
            if (n["size"] && n["size"].IsSequence() && n["size"].size() == 2) {
                sprite->width = n["size"][0].as<int>();
                sprite->height = n["size"][1].as<int>();
            }
        }
    }
    if (!png.empty()) {
        sprite->shape.clear();
        sprite->pngFile = png.string();
        if (!readPngSize(sprite->pngFile, sprite->width, sprite->height)) {
            error = "sprite \"" + path + "\": " + sprite->pngFile + " is not a readable PNG";
            return nullptr;
        }
    }
    return sprite;
}

const bool registered = registerAssetKind(Sprite::kAssetKind, loadSprite);

}  // namespace
}  // namespace sl
