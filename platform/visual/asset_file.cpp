#include "platform/visual/asset_file.h"

#include <fstream>

namespace sl {

namespace {

// resources/<path>.<extension> when it names a regular file. The non-throwing
// forms: a name too long for the file system, or one the system cannot look
// at, is simply not there.
std::optional<std::filesystem::path> regularAssetFile(const std::filesystem::path& contentDir,
                                                      const std::string& path,
                                                      const std::string& extension) {
    if (path.find('\0') != std::string::npos)
        return std::nullopt;
    std::error_code ec;
    std::filesystem::path file = contentDir / "resources" / (path + extension);
    if (std::filesystem::is_regular_file(file, ec))
        return file;
    return std::nullopt;
}

}  // namespace

std::optional<YAML::Node> readAssetYaml(const std::filesystem::path& contentDir,
                                        const std::string& path, const char* kind,
                                        std::string& error) {
    // A NUL byte would cut the name short in the file system ("sandbox\0"
    // opens the folder sandbox): such a name names nothing.
    if (path.find('\0') != std::string::npos) {
        error = std::string("a ") + kind + " name may not contain a NUL byte";
        return std::nullopt;
    }
    std::optional<std::filesystem::path> file = regularAssetFile(contentDir, path, ".yaml");
    if (!file)
        return std::nullopt;
    YAML::Node root;
    try {
        root = YAML::LoadFile(file->string());
    } catch (const YAML::Exception& e) {
        error = file->string() + ": " + e.what();
        return std::nullopt;
    } catch (const std::exception& e) {  // a read failure of the stream
        error = "cannot read " + file->string() + ": " + e.what();
        return std::nullopt;
    }
    if (!root.IsMap() || root.size() != 1 || !root[kind]) {
        error = file->string() + ": expected a single top-level key \"" + kind + "\"";
        return std::nullopt;
    }
    return root[kind];
}

std::optional<std::filesystem::path> findAssetFile(const std::filesystem::path& contentDir,
                                                   const std::string& path, const char* extension) {
    return regularAssetFile(contentDir, path, std::string(".") + extension);
}

bool readBinaryFile(const std::filesystem::path& file, std::vector<unsigned char>& out) {
    // A folder opens as a stream and throws on the first read; a name with
    // a NUL byte would open whatever its first part names.
    std::error_code ec;
    if (file.native().find('\0') != std::string::npos ||
        !std::filesystem::is_regular_file(file, ec))
        return false;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    try {
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::string assetBaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

float yamlFloat(const YAML::Node& map, const char* key, float fallback) {
    if (!map.IsMap() || !map[key])
        return fallback;
    try {
        return map[key].as<float>();
    } catch (const YAML::Exception&) {
        return fallback;
    }
}

bool yamlColor(const YAML::Node& node, float rgba[4]) {
    try {
        if (node.IsSequence() && (node.size() == 3 || node.size() == 4)) {
            for (size_t i = 0; i < node.size(); ++i)
                rgba[i] = node[i].as<float>();
            if (node.size() == 3)
                rgba[3] = 1;
            return true;
        }
        if (node.IsScalar()) {
            const std::string s = node.Scalar();
            if (s.size() != 7 && s.size() != 9)
                return false;
            if (s[0] != '#')
                return false;
            rgba[3] = 1;
            for (size_t i = 0; i * 2 + 1 < s.size(); ++i)
                rgba[i] = static_cast<float>(std::stoi(s.substr(1 + i * 2, 2), nullptr, 16)) / 255;
            return true;
        }
    } catch (const std::exception&) {
    }
    return false;
}

}  // namespace sl
