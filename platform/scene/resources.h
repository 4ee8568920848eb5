// Stored resources: object templates ("LoadingCanvas") and assets (clips,
// sprites, materials, meshes), loaded from the content folder on first use
// and kept for the engine's life.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/asset.h"
#include "platform/core/engine.h"

namespace sl {

struct LoadReport;

class Resources {
public:
    explicit Resources(Engine& engine) : engine_(engine) {}

    // The template stored under resources/<path>.yaml, or nullptr (logged).
    const GameObject* objectTemplate(std::string_view path);
    // A live copy of a stored template in the active scene (or under parent).
    GameObject* instantiate(std::string_view path, Transform* parent = nullptr);

    // An asset of a kind by path, or nullptr with the reason in error.
    std::shared_ptr<Asset> asset(std::string_view kind, const std::string& path,
                                 std::string& error);

    std::filesystem::path resourceFile(std::string_view path) const;
    // Where template errors go; the scene loader points it at its report.
    void setReport(LoadReport* report) { report_ = report; }

private:
    Engine& engine_;
    std::map<std::string, DetachedTree, std::less<>> templates_;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets_;
    LoadReport* report_ = nullptr;
};

}  // namespace sl
