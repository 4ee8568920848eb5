// Downloads an asset bundle, shows the progress, and creates one named
// object from it; then hides the second camera that covered the wait.
#pragma once

#include <string>

#include "platform/script.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"

class BundleWebLoader : public sl::Script {
public:
    static void describe(sl::ClassBuilder<BundleWebLoader>& c);

    // The bundle on a web server on this machine (docs/content.md).
    std::string bundleUrl = "http://127.0.0.1:8080/assetbundles/testbundle";
    std::string assetName = "BundledObject";
    sl::Ref<sl::GameObject> cam2;
    sl::Ref<sl::Text> progressText;   // optional
    sl::Ref<sl::Slider> progressBar;  // optional

    void Start() override;
    sl::Routine createIt();
    void HomeButton();
};
