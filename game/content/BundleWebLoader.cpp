/*
 * Start launches one routine that polls the download every frame, creates the object and then
 * releases the bundle and the request. A failed download or an unreadable bundle is only logged,
 * and cam2 then stays as it was. The home button works independently of the routine.
 */
#include "game/content/BundleWebLoader.h"

#include "game/content/percent_text.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/web_request.h"

void BundleWebLoader::describe(sl::ClassBuilder<BundleWebLoader>& c) {
    SL_BIND(c, bundleUrl);
    SL_BIND(c, assetName);
    SL_BIND(c, cam2);
    SL_BIND(c, progressText);
    SL_BIND(c, progressBar);
    SL_BIND(c, createIt);
    SL_BIND(c, HomeButton);
}

void BundleWebLoader::Start() {
    // Started by name, so it depends on the createIt binding above.
    startRoutine("createIt");
}

sl::Routine BundleWebLoader::createIt() {
    auto request = sl::sendAssetBundleRequest(sl::Engine::current(), bundleUrl);
    while (!request->isDone()) {
        if (progressText)
            progressText->setText(percentRoundedHalfToEven(request->downloadProgress()));
        // The slider takes the raw fraction: at 0.125 it gets 0.125 while the text reads "12%".
        if (progressBar)
            progressBar->setValue(request->downloadProgress());
        co_await sl::nextFrame();
    }
    if (!request->succeeded()) {
        sl::log::error("Error downloading AssetBundle: " + request->error());
    } else if (auto bundle = request->bundle(); !bundle) {
        sl::log::error("Failed to load AssetBundle.");
    } else {
        // Both are optional: check them here too, not only while waiting.
        if (progressText)
            progressText->setText("100%");
        if (progressBar)
            progressBar->setValue(1);
        if (const sl::GameObject* prefab = bundle->loadObjectTemplate(assetName))
            sl::instantiate(*prefab);
        // Unloaded only after the object is created, because the template comes from the bundle.
        bundle->unload();
        cam2->setActive(false);
    }
    // Reached on success and on both failures.
    request->dispose();
}

void BundleWebLoader::HomeButton() {
    sl::App::haptic(sl::HapticKind::Stop);
    sl::Time::setTimeScale(1);
    sl::Scenes::load("SelectionScreen");
}

SL_REGISTER(BundleWebLoader);
