// Creates a named object from an asset bundle kept in the persistent data
// folder ("testbundle"), downloading and saving the bundle first when there
// is no saved copy.
//
// The copy is written to a temporary file and renamed over "testbundle", so
// an interrupted save never leaves a broken copy behind; a saved copy that
// fails to load is set aside ("testbundle.broken") and downloaded again.
#pragma once

#include <memory>
#include <string>

#include "platform/script.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"

namespace sl {
class AssetBundle;
}

class BundleWebLoader1 : public sl::Script {
public:
    static void describe(sl::ClassBuilder<BundleWebLoader1>& c);

    // The game's content server (setting content.server).
    std::string bundleUrl = defaultBundleUrl();
    std::string assetName = "BundledObject";
    // Optional, and not written by this loader: scenes may set them for a
    // loader that shows progress.
    sl::Ref<sl::Text> progressText;
    sl::Ref<sl::Slider> progressBar;

    void Start() override;
    void HomeButton();
    void LoadAsset(const std::shared_ptr<sl::AssetBundle>& bundle);

    static std::string defaultBundleUrl();

private:
    sl::Routine loadBundle();
};
