/*
 * Start runs loadBundle, which tries the saved copy first and goes to the network only if that
 * copy is absent or does not load. Both routes hand the bundle to LoadAsset and unload it
 * afterwards. A downloaded bundle is saved before use, so the next launch can skip the request.
 */
#include "game/content/BundleWebLoader1.h"

#include <filesystem>

#include "platform/content/asset_bundle.h"
#include "platform/content/safe_file.h"
#include "platform/content/web_request.h"

void BundleWebLoader1::describe(sl::ClassBuilder<BundleWebLoader1>& c) {
    SL_BIND(c, bundleUrl);
    SL_BIND(c, assetName);
    SL_BIND(c, progressText);
    SL_BIND(c, progressBar);
    SL_BIND(c, HomeButton);
}

std::string BundleWebLoader1::defaultBundleUrl() {
    std::string server;
    // This runs while the object is being constructed, when there may be no engine; the server
    // part then stays empty.
    if (sl::Engine* engine = sl::Engine::currentOrNull())
        server = engine->settings().getString("content.server");
    // Trailing slashes go so that the join below adds exactly one, even for a setting that ends in
    // "//".
    while (!server.empty() && server.back() == '/')
        server.pop_back();
    return server + "/assetbundles/testbundle";
}

void BundleWebLoader1::Start() {
    startRoutine(loadBundle());
}

sl::Routine BundleWebLoader1::loadBundle() {
    sl::Engine& engine = sl::Engine::current();
    std::filesystem::path localPath =
        std::filesystem::path(sl::App::persistentDataPath()) / "testbundle";
    if (std::filesystem::exists(localPath)) {
        std::string why;
        if (auto bundle = sl::AssetBundle::loadFromFile(engine, localPath, why)) {
            LoadAsset(bundle);
            bundle->unload();
            // Ends the routine here, so a good saved copy causes no request.
            co_return;
        }
        sl::log::error("Failed to load AssetBundle from local storage.");
        // A bad copy would fail on every launch: move it away and fetch anew.
        sl::log::warning("Saved bundle " + localPath.string() + " set aside (" + why +
                         "); downloading it again");
        sl::setFileAside(localPath);
    }
    auto request = sl::sendAssetBundleRequest(engine, bundleUrl);
    co_await sl::waitFor(request);
    if (!request->succeeded()) {
        sl::log::error("Error downloading AssetBundle: " + request->error());
    } else if (auto bundle = request->bundle(); !bundle) {
        sl::log::error("Failed to load AssetBundle.");
    } else {
        std::string why;
        // Only bytes that already opened as a bundle are saved. A failed save is just a warning:
        // the bundle in memory is still used, and the next launch downloads again.
        if (sl::writeFileSafely(localPath, request->bytes(), why)) {
            sl::log::info("AssetBundle saved to: " + localPath.string());
        } else {
            sl::log::warning("AssetBundle not saved: " + why);
        }
        LoadAsset(bundle);
        bundle->unload();
    }
    request->dispose();
}

void BundleWebLoader1::LoadAsset(const std::shared_ptr<sl::AssetBundle>& bundle) {
    // The bundle must still be loaded here; callers unload it after this returns.
    if (const sl::GameObject* prefab = bundle->loadObjectTemplate(assetName)) {
        sl::instantiate(*prefab);
    } else {
        sl::log::error("Failed to load asset: " + assetName);
    }
}

void BundleWebLoader1::HomeButton() {
    sl::Scenes::load("SelectionScreen");
}

SL_REGISTER(BundleWebLoader1);
