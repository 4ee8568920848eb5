// Content delivery: scenes that are not installed with the game but fetched
// from the content server (setting content.server) and kept in a cache in
// the persistent data folder.
//
// A deliverable scene travels in an asset bundle named by the server's
// catalog (see content_catalog.h). Loading one reads the cached bundle if
// there is one, otherwise fetches the catalog and then the bundle, saves the
// bundle in the cache (safe_file.h: never half-written), writes the scene
// file from the bundle next to it, registers the scene with the scene manager
// and loads it in single mode. A cached scene is used as it is, without asking
// the server; a cached bundle that fails its checks is set aside and fetched
// again. The work advances at the start of each frame (input phase), so a
// cached scene reports 100% downloaded in the frame the load begins and
// replaces the open scenes at the end of the next one.
//
// Objects in a delivered scene may use the game's installed resources
// ("instance:"); resources inside the bundle other than the scene file are
// not made available to it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_catalog.h"
#include "platform/content/web_request.h"
#include "platform/core/engine.h"
#include "platform/scene/field_codec.h"

namespace sl {

class AssetBundle;

// A scene-set reference to a deliverable scene: its name in the catalog.
struct DeliverableSceneRef {
    std::string sceneName;
    bool empty() const { return sceneName.empty(); }
};

template <>
struct FieldCodec<DeliverableSceneRef> : PlainCopy<DeliverableSceneRef> {
    static std::string typeName() { return "deliverable scene name"; }
    static void decode(const YAML::Node& n, DecodeContext& ctx, DeliverableSceneRef& out) {
        FieldCodec<std::string>::decode(n, ctx, out.sceneName);
    }
};

enum class SceneLoadMode { Single };

struct SceneDeliverySettings {
    SceneLoadMode mode = SceneLoadMode::Single;
    bool activateOnLoad = true;
    int priority = 100;           // one load runs at a time here; kept for callers
    bool releaseOnUnload = true;  // nothing stays held once the scene is live
};

class SceneLoadOperation : public AsyncOperation {
public:
    enum class Status { Running, Succeeded, Failed };
    enum class Stage { ReadCache, WaitCatalog, Download, Activate, Finished };

    explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    bool isDone() const override { return status_ != Status::Running; }
    float progress() const override { return percentComplete(); }
    // Of the bytes to fetch, the part fetched: 0 to 1, 1 at once when cached.
    float downloadPercent() const { return downloadPercent_; }
    // Download, then activation: 1 once the scene is live (or the load failed).
    float percentComplete() const;
    Status status() const { return status_; }
    const std::string& error() const { return error_; }
    const std::string& sceneName() const { return sceneName_; }
    // False once released.
    bool isValid() const { return !released_; }

private:
    friend class ContentDelivery;
    std::string sceneName_;
    Stage stage_ = Stage::WaitCatalog;
    Status status_ = Status::Running;
    float downloadPercent_ = 0;
    std::string error_;
    std::shared_ptr<WebRequest> download_;
    int loadsBefore_ = 0;
    bool released_ = false;
};

class DownloadSizeOperation : public AsyncOperation {
public:
    explicit DownloadSizeOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    bool isDone() const override { return done_; }
    // Bytes still to download; 0 when cached (and when the answer failed).
    uint64_t bytes() const { return bytes_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    friend class ContentDelivery;
    std::string sceneName_;
    bool done_ = false;
    uint64_t bytes_ = 0;
    std::string error_;
};

class ContentDelivery : public EngineSystem {
public:
    explicit ContentDelivery(Engine& engine) : engine_(engine) {}
    static ContentDelivery& of(Engine& engine);

    std::shared_ptr<SceneLoadOperation> loadScene(const DeliverableSceneRef& scene,
                                                  const SceneDeliverySettings& settings = {});
    std::shared_ptr<DownloadSizeOperation> getDownloadSize(const DeliverableSceneRef& scene);
    // Drops the handle; a load in progress still finishes and its scene stays.
    void release(const std::shared_ptr<SceneLoadOperation>& handle);

    bool isCached(std::string_view sceneName) const;
    std::filesystem::path cacheFolder() const;
    std::filesystem::path cachedBundlePath(std::string_view sceneName) const;
    // The server address joined with a path under it.
    std::string serverUrl(std::string_view path) const;

    void onPhase(FramePhase phase) override;

private:
    void advance(SceneLoadOperation& op);
    void advanceSize(DownloadSizeOperation& op);
    // Starts fetching the catalog if needed; the catalog once it is known.
    const ContentCatalog* catalog();
    void startDownload(SceneLoadOperation& op);
    void finishDownload(SceneLoadOperation& op);
    bool install(SceneLoadOperation& op, AssetBundle& bundle, std::string& error);
    void fail(SceneLoadOperation& op, const std::string& why);

    Engine& engine_;
    std::optional<ContentCatalog> catalog_;
    std::shared_ptr<WebRequest> catalogRequest_;
    std::string catalogError_;  // of the last failed fetch, until a new one
    std::vector<std::shared_ptr<SceneLoadOperation>> loads_;
    std::vector<std::shared_ptr<DownloadSizeOperation>> sizes_;
};

// The calls scripts use.
namespace Content {
std::shared_ptr<SceneLoadOperation> loadSceneAsync(const DeliverableSceneRef& scene,
                                                   const SceneDeliverySettings& settings = {});
std::shared_ptr<DownloadSizeOperation> getDownloadSizeAsync(const DeliverableSceneRef& scene);
void release(const std::shared_ptr<SceneLoadOperation>& handle);
}  // namespace Content

}  // namespace sl
