/*
 * Carries scene loads and download-size questions forward a step at a time, once per input phase.
 * loadScene and getDownloadSize create an operation and queue it unless it can be answered at
 * once; onPhase then moves the queued ones on and drops those that are done. A load goes from
 * ReadCache or WaitCatalog through Download and Activate to Finished, while a size question needs
 * just the catalog. Both kinds share one catalog, one fetch of it and one error text, so a single
 * answer serves all that wait.
 */
#include "platform/content/content_delivery.h"

#include <algorithm>

#include "platform/content/asset_bundle.h"
#include "platform/content/safe_file.h"
#include "platform/core/log.h"
#include "platform/scene/scene_manager.h"

namespace sl {

static const bool registeredContentDelivery = registerSystem(
    typeid(ContentDelivery), [](Engine& e) { return std::make_unique<ContentDelivery>(e); });

namespace {

constexpr float kDownloadShare = 0.9f;  // of the overall completion; activation is the rest

std::span<const uint8_t> asBytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

// Download fills the range up to 0.9 and activation the rest: half the bytes give 0.45, all of
// them 0.9, the Activate stage 0.95. Finished gives 1 for a failed load too, so status() has to
// tell the two apart.
float SceneLoadOperation::percentComplete() const {
    switch (stage_) {
        case Stage::Activate:
            return 0.95f;
        case Stage::Finished:
            return 1.0f;
        default:
            return kDownloadShare * downloadPercent_;
    }
}

ContentDelivery& ContentDelivery::of(Engine& engine) {
    return *engine.system<ContentDelivery>();
}

// Empty without a data folder. cachedBundlePath would then yield a path relative to the working
// directory, which is why isCached and startDownload test dataDir() first.
std::filesystem::path ContentDelivery::cacheFolder() const {
    return engine_.dataDir().empty() ? std::filesystem::path{}
                                     : engine_.dataDir() / "content_cache";
}

std::filesystem::path ContentDelivery::cachedBundlePath(std::string_view sceneName) const {
    return cacheFolder() / "scenes" / (std::string(sceneName) + ".bundle");
}

// The error_code overload makes a file system error count as "not cached" instead of throwing.
bool ContentDelivery::isCached(std::string_view sceneName) const {
    std::error_code ec;
    return !engine_.dataDir().empty() && !sceneName.empty() &&
           std::filesystem::is_regular_file(cachedBundlePath(sceneName), ec);
}

std::string ContentDelivery::serverUrl(std::string_view path) const {
    std::string base = engine_.settings().getString("content.server");
    // Trailing slashes are stripped so that the join has exactly one, whether or not the setting
    // ends in "/".
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/" + std::string(path);
}

std::shared_ptr<SceneLoadOperation> ContentDelivery::loadScene(
    const DeliverableSceneRef& scene, const SceneDeliverySettings& /*settings*/) {
    auto op = std::make_shared<SceneLoadOperation>(scene.sceneName);
    // This operation is done before the caller sees it and never enters loads_.
    if (scene.empty()) {
        fail(*op, "no scene named");
        return op;
    }
    // Operations start in WaitCatalog; a cached scene skips ahead to ReadCache. The file itself is
    // read in a later onPhase, not here.
    if (isCached(scene.sceneName)) {
        op->stage_ = SceneLoadOperation::Stage::ReadCache;
        op->downloadPercent_ = 1.0f;
    }
    loads_.push_back(op);
    return op;
}

std::shared_ptr<DownloadSizeOperation> ContentDelivery::getDownloadSize(
    const DeliverableSceneRef& scene) {
    auto op = std::make_shared<DownloadSizeOperation>(scene.sceneName);
    // Answered on the spot, with bytes_ left at 0. isCached is false for an empty name, so that
    // case reaches the next branch.
    if (isCached(scene.sceneName)) {
        op->done_ = true;
    } else if (scene.empty()) {
        op->done_ = true;
        op->error_ = "no scene named";
    } else {
        sizes_.push_back(op);
        // While a fetch is under way the question just joins it, and catalog() gives both the same
        // answer.
        if (!catalogRequest_)
            catalogError_.clear();  // a new question deserves a new try
    }
    return op;
}

// Sets a flag and no more: loads_ holds its own reference, so the operation keeps advancing after
// the caller lets go.
void ContentDelivery::release(const std::shared_ptr<SceneLoadOperation>& handle) {
    if (handle)
        handle->released_ = true;
}

void ContentDelivery::onPhase(FramePhase phase) {
    if (phase != FramePhase::Input || (loads_.empty() && sizes_.empty()))
        return;
    // Copies: a step may start new work (a scene load) that adds to the lists.
    auto loads = loads_;
    for (auto& op : loads)
        advance(*op);
    auto sizes = sizes_;
    for (auto& op : sizes)
        advanceSize(*op);
    // Done operations leave the lists after both passes; callers still holding a handle can go on
    // reading the result.
    std::erase_if(loads_, [](const auto& op) { return op->isDone(); });
    std::erase_if(sizes_, [](const auto& op) { return op->isDone(); });
}

// Null means either "still fetching" or "failed". Callers tell them apart by the members: no
// catalogRequest_ and a non-empty catalogError_ is a failure. The kept error also stops this from
// sending a new request each frame.
const ContentCatalog* ContentDelivery::catalog() {
    if (catalog_)
        return &*catalog_;
    if (!catalogRequest_) {
        if (catalogError_.empty())
            catalogRequest_ = sendWebRequest(engine_, serverUrl("catalog.yaml"));
        return nullptr;
    }
    if (!catalogRequest_->isDone())
        return nullptr;
    // Taken out of the member first, so that each way out below leaves catalogRequest_ null, which
    // callers need in order to recognise a failure.
    std::shared_ptr<WebRequest> request = std::move(catalogRequest_);
    catalogRequest_.reset();
    if (!request->succeeded()) {
        catalogError_ = "cannot fetch " + request->url() + ": " + request->error();
        return nullptr;
    }
    const auto& bytes = request->bytes();
    std::string text(bytes.begin(), bytes.end());
    std::string error;
    catalog_ = parseCatalog(text, error);
    request->dispose();
    if (!catalog_) {
        catalogError_ = error;
        return nullptr;
    }
    return &*catalog_;
}

// Performs the work of the current stage and returns without waiting; a stage that is not ready
// leaves the operation as it was for the next frame.
void ContentDelivery::advance(SceneLoadOperation& op) {
    using Stage = SceneLoadOperation::Stage;
    switch (op.stage_) {
        case Stage::ReadCache: {
            std::string error;
            std::filesystem::path file = cachedBundlePath(op.sceneName_);
            auto bundle = AssetBundle::loadFromFile(engine_, file, error);
            // Either step may fail, a bundle that does not load or one without the scene file, and
            // error then holds the reason of the one that did.
            if (bundle && install(op, *bundle, error))
                return;
            log::warning("Cached content for \"" + op.sceneName_ + "\" is unusable (" + error +
                         "); downloading it again");
            // With the file gone from its path isCached turns false, so later requests do not run
            // into the same bundle. Overall progress falls from 0.9 back to 0.
            setFileAside(file);
            op.downloadPercent_ = 0;
            op.stage_ = Stage::WaitCatalog;
            // An error left from an earlier fetch would make WaitCatalog fail at once; clearing it
            // lets catalog() send a new request.
            if (!catalogRequest_)
                catalogError_.clear();
            return;
        }
        case Stage::WaitCatalog:
            if (const ContentCatalog* c = catalog()) {
                if (!c->find(op.sceneName_)) {
                    fail(op, "the catalog has no scene of that name");
                    return;
                }
                startDownload(op);
            } else if (!catalogRequest_ && !catalogError_.empty()) {
                fail(op, catalogError_);
            }
            return;
        case Stage::Download:
            op.downloadPercent_ = op.download_->downloadProgress();
            if (op.download_->isDone())
                finishDownload(op);
            return;
        case Stage::Activate: {
            SceneManager& scenes = engine_.scenes();
            // Waits until the completed count passes the one noted in install(), or nothing is
            // pending any more. With loadsBefore_ at 3, a count of 4 ends the wait. The active
            // scene's name then decides, since a finished load may have been of another scene.
            if (scenes.loadsCompleted() <= op.loadsBefore_ && scenes.loadPending())
                return;
            if (scenes.activeName() == op.sceneName_) {
                op.stage_ = Stage::Finished;
                op.status_ = SceneLoadOperation::Status::Succeeded;
            } else {
                fail(op, "the scene did not load");
            }
            return;
        }
        case Stage::Finished:
            return;
    }
}

// The cache is checked again each frame because a load of the same scene may have stored the
// bundle since the question was asked.
void ContentDelivery::advanceSize(DownloadSizeOperation& op) {
    if (isCached(op.sceneName_)) {
        op.done_ = true;
        return;
    }
    if (const ContentCatalog* c = catalog()) {
        op.done_ = true;
        if (const CatalogEntry* e = c->find(op.sceneName_)) {
            op.bytes_ = e->bytes;
        } else {
            op.error_ = "the catalog has no scene \"" + op.sceneName_ + "\"";
        }
    } else if (!catalogRequest_ && !catalogError_.empty()) {
        op.done_ = true;
        op.error_ = catalogError_;
    }
    // Logged once, as an operation with an error is also done and leaves sizes_ in the same phase.
    if (op.failed())
        log::warning("Download size of \"" + op.sceneName_ + "\" unknown: " + op.error_);
}

// Needs catalog_ to be set and to contain the scene, which advance() has just checked; the entry
// is used without another test. A missing data folder is found before anything is sent.
void ContentDelivery::startDownload(SceneLoadOperation& op) {
    if (engine_.dataDir().empty()) {
        fail(op, "there is no persistent data folder to keep it in");
        return;
    }
    const CatalogEntry* entry = catalog_->find(op.sceneName_);
    op.download_ = sendAssetBundleRequest(engine_, serverUrl(entry->bundle));
    op.stage_ = SceneLoadOperation::Stage::Download;
}

void ContentDelivery::finishDownload(SceneLoadOperation& op) {
    std::shared_ptr<WebRequest> request = std::move(op.download_);
    op.download_.reset();
    if (!request->succeeded()) {
        fail(op, "cannot download " + request->url() + ": " + request->error());
        return;
    }
    std::shared_ptr<AssetBundle> bundle = request->bundle();
    if (!bundle) {
        fail(op, "the bundle from " + request->url() + " was refused: " + request->bundleError());
        return;
    }
    std::string error;
    // A failed cache write is only a warning: the bundle is already in memory and can still be
    // installed, and the next load downloads it again.
    if (!writeFileSafely(cachedBundlePath(op.sceneName_), request->bytes(), error))
        log::warning("Content for \"" + op.sceneName_ + "\" not cached: " + error);
    request->dispose();
    if (!install(op, *bundle, error))
        fail(op, error);
}

// On success the operation is in Activate with the scene load requested. On failure its stage is
// untouched and error is set, so the caller chooses: ReadCache downloads afresh, finishDownload
// gives up.
bool ContentDelivery::install(SceneLoadOperation& op, AssetBundle& bundle, std::string& error) {
    std::string sceneFile = op.sceneName_ + ".yaml";
    const BundleFile* file = nullptr;
    // The path must match exactly. The loop runs to the end, so of two files with the same path
    // the last one counts.
    for (const BundleFile& f : bundle.files()) {
        if (f.path == sceneFile)
            file = &f;
    }
    if (!file) {
        error = "its bundle holds no \"" + sceneFile + "\"";
        return false;
    }
    std::filesystem::path target = cacheFolder() / "scenes" / sceneFile;
    // file points into the bundle, so its data must be written out before unload().
    if (!writeFileSafely(target, asBytes(file->data), error))
        return false;
    bundle.unload();
    SceneManager& scenes = engine_.scenes();
    scenes.addScene(op.sceneName_, target);
    // The count is noted before load() is called, so that this load's completion raises it above
    // loadsBefore_.
    op.loadsBefore_ = scenes.loadsCompleted();
    scenes.load(op.sceneName_);
    op.downloadPercent_ = 1.0f;
    op.stage_ = SceneLoadOperation::Stage::Activate;
    return true;
}

// Ends the operation from any stage. The changed status makes isDone() true, which lets onPhase
// drop it, and a download still held is given up.
void ContentDelivery::fail(SceneLoadOperation& op, const std::string& why) {
    op.stage_ = SceneLoadOperation::Stage::Finished;
    op.status_ = SceneLoadOperation::Status::Failed;
    op.error_ = why;
    if (op.download_) {
        op.download_->dispose();
        op.download_.reset();
    }
    log::error("Could not deliver the scene \"" + op.sceneName_ + "\": " + why);
}

namespace Content {
std::shared_ptr<SceneLoadOperation> loadSceneAsync(const DeliverableSceneRef& scene,
                                                   const SceneDeliverySettings& settings) {
    return ContentDelivery::of(Engine::current()).loadScene(scene, settings);
}
std::shared_ptr<DownloadSizeOperation> getDownloadSizeAsync(const DeliverableSceneRef& scene) {
    return ContentDelivery::of(Engine::current()).getDownloadSize(scene);
}
void release(const std::shared_ptr<SceneLoadOperation>& handle) {
    ContentDelivery::of(Engine::current()).release(handle);
}
}  // namespace Content

}  // namespace sl
