// What the fuzz targets share: a scratch folder per process, writing an
// input to a file there (the loaders under test read files), and a headless
// engine over a content folder whose resources are the game's own.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/app/build_folders.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/scene_manager.h"

namespace sl::fuzz {

// A folder of this process's own, emptied at first use.
inline const std::filesystem::path& scratchDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("sl-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

inline std::filesystem::path writeInput(const std::string& name, const uint8_t* data,
                                        size_t size) {
    std::filesystem::path file = scratchDir() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

// Log lines are kept in memory only, and the record is cleared per input
// so it never grows.
inline void quietLog() {
    log::setEchoToStderr(false);
    log::clear();
}

// An engine whose content folder holds the given build list and the game's
// resources, with preferences in memory.
inline std::unique_ptr<Engine> makeEngine(const std::string& buildList) {
    std::filesystem::path content = scratchDir() / "content";
    std::filesystem::create_directories(content / "scenes");
    std::error_code ec;
    std::filesystem::create_directory_symlink(sourceDir() / "resources", content / "resources",
                                              ec);
    std::ofstream(content / "scenes" / "build.yaml") << buildList;
    EngineOptions o;
    o.contentDir = content;
    o.dataDir = scratchDir() / "data";
    o.prefs = makeMemoryPreferenceStore();
    auto engine = std::make_unique<Engine>(std::move(o));
    engine->scenes().loadBuildList();
    return engine;
}

}  // namespace sl::fuzz
