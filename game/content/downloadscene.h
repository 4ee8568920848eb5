// Loads a deliverable scene through content delivery and shows its
// download: a slider and a percentage, and an indicator that is shown while
// the content must still be downloaded and hidden when it is cached.
#pragma once

#include <memory>

#include "platform/content/content_delivery.h"
#include "platform/script.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"

class downloadscene : public sl::Script {
public:
    static void describe(sl::ClassBuilder<downloadscene>& c);

    sl::DeliverableSceneRef downloadScenename;
    std::shared_ptr<sl::SceneLoadOperation> handle;
    sl::Ref<sl::Slider> _slider;
    sl::Ref<sl::Text> _prcent;
    sl::DeliverableSceneRef cacheScene;
    sl::Ref<sl::GameObject> UI_image;

    void Start() override;
    void Update() override;

private:
    sl::Routine loadDeliverable();
    // Asks for the download size and sets the indicator from the answer.
    // One starts every frame, so several may be waiting at once.
    sl::Routine showCacheState();
};
