/*
 * Start launches the scene load, and Update polls its handle every frame to drive the slider, the
 * percentage and the cache indicator. The handle is the link between them: Update does nothing
 * until loadDeliverable has set it.
 */
#include "game/content/downloadscene.h"

#include "game/content/percent_text.h"

void downloadscene::describe(sl::ClassBuilder<downloadscene>& c) {
    SL_BIND(c, downloadScenename);
    SL_BIND(c, _slider);
    SL_BIND(c, _prcent);
    SL_BIND(c, UI_image);
}

void downloadscene::Start() {
    startRoutine(loadDeliverable());
}

sl::Routine downloadscene::loadDeliverable() {
    // Set before the handle exists, so the size queries that Update starts already have their
    // scene.
    cacheScene = downloadScenename;
    sl::SceneDeliverySettings settings;
    settings.mode = sl::SceneLoadMode::Single;
    settings.activateOnLoad = true;
    settings.priority = 100;
    settings.releaseOnUnload = true;
    handle = sl::Content::loadSceneAsync(cacheScene, settings);
    co_await sl::waitFor(handle);
}

sl::Routine downloadscene::showCacheState() {
    auto size = sl::Content::getDownloadSizeAsync(cacheScene);
    co_await sl::waitFor(size);
    // Zero bytes left to download means the content is cached.
    if (size->bytes() != 0) {
        sl::log::error("not in cacshe");
        UI_image->setActive(true);
    } else {
        sl::log::error("is in cache");
        UI_image->setActive(false);
    }
}

void downloadscene::Update() {
    if (!handle || !handle->isValid())
        return;
    startRoutine(showCacheState());
    float p = handle->downloadPercent();
    _slider->setValue(p);
    // Truncated, not rounded: 0.129 shows as "12%".
    _prcent->setText(percentTruncated(p));
    // Overall completion decides the release, not the download figure shown above.
    if (handle->percentComplete() == 1.0f)
        sl::Content::release(handle);
}

SL_REGISTER(downloadscene);
