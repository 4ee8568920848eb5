#include "game/content/BundleWebLoader.h"

#include "game/content/percent_text.h"
#include "platform/content/asset_bundle.h"
#include "platform/content/web_request.h"

void BundleWebLoader::describe(sl::ClassBuilder<BundleWebLoader>& c) {
    c.field("bundleUrl", &BundleWebLoader::bundleUrl);
    c.field("assetName", &BundleWebLoader::assetName);
    c.field("cam2", &BundleWebLoader::cam2);
    c.field("progressText", &BundleWebLoader::progressText);
    c.field("progressBar", &BundleWebLoader::progressBar);
    c.method("createIt", &BundleWebLoader::createIt);
    c.method("HomeButton", &BundleWebLoader::HomeButton);
}

void BundleWebLoader::Start() {
    startRoutine("createIt");
}

sl::Routine BundleWebLoader::createIt() {
    auto request = sl::sendAssetBundleRequest(sl::Engine::current(), bundleUrl);
    while (!request->isDone()) {
        if (progressText)
            progressText->setText(percentRoundedHalfToEven(request->downloadProgress()));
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
        bundle->unload();
        cam2->setActive(false);
    }
    request->dispose();
}

void BundleWebLoader::HomeButton() {
    sl::App::haptic(sl::HapticKind::Stop);
    sl::Time::setTimeScale(1);
    sl::Scenes::load("SelectionScreen");
}

static const bool registered = sl::registerClass<BundleWebLoader>("BundleWebLoader");
