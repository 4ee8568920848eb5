// Asset names found by fuzzing that once aborted the game from a data file:
// a NUL byte after a folder's name ("sandbox\0" opens the folder sandbox),
// and a name longer than a file name may be. Each case is one object of a
// scene, with the line its reference is on, so tests can check that the
// load reports it there instead of throwing.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sl::test {

struct BadAssetName {
    const char* what;
    std::string component;  // one line of YAML: "MeshFilter: {mesh: ...}"
};

inline std::vector<BadAssetName> badAssetNames() {
    return {
        {"mesh with an escaped NUL", "MeshFilter: {mesh: \"sandbox\\0\"}"},
        {"mesh with a raw NUL byte", std::string("MeshFilter: {mesh: \"sandbox") + '\0' + "x\"}"},
        {"mesh name too long", "MeshFilter: {mesh: \"sandbox/" + std::string(300, 'M') + "\"}"},
        {"material with an escaped NUL", "MeshRenderer: {materials: [\"sandbox\\0\"]}"},
        {"sprite name too long",
         "SpriteRenderer: {sprite: \"sprites/" + std::string(300, 'S') + "\"}"},
        {"clip with an escaped NUL", "AudioSource: {clip: \"sounds\\0\"}"},
        {"sprite whose picture names a folder through a NUL",
         "SpriteRenderer: {sprite: \"sandbox/picture\"}"},
    };
}

// A scene with one object per bad name; the reference of case i is on line
// badAssetLine(i).
inline std::string badAssetScene() {
    std::string text = "objects:\n";
    int i = 0;
    for (const BadAssetName& b : badAssetNames()) {
        text += "  - name: Bad" + std::to_string(i++) + "\n    components:\n      - " +
                b.component + "\n";
    }
    return text;
}
inline int badAssetLine(size_t i) {
    return 4 + 3 * static_cast<int>(i);
}

// A content folder whose only scene, "BadNames" (scenes/bad_names.yaml),
// is badAssetScene(), with folders named like the names' first parts.
inline void writeBadAssetContent(const std::filesystem::path& dir) {
    for (const char* folder :
         {"scenes", "resources/sandbox", "resources/sprites", "resources/sounds"})
        std::filesystem::create_directories(dir / folder);
    std::ofstream(dir / "scenes" / "build.yaml")
        << "scenes:\n  - {name: \"BadNames\", file: bad_names.yaml}\n";
    std::ofstream(dir / "scenes" / "bad_names.yaml", std::ios::binary) << badAssetScene();
    std::filesystem::create_directories(dir / "resources" / "sandbox" / "pictures");
    std::ofstream(dir / "resources" / "sandbox" / "picture.yaml")
        << "sprite: {png: \"pictures\\0\"}\n";
}

}  // namespace sl::test
