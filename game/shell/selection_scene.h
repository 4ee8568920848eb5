// The activity selection screen: free activities, two bought with coins,
// three unlocked by a rewarded video. A pick lays the loading overlay over
// the screen, fills its bar, shows an interstitial and loads the activity.
#pragma once

#include "platform/ads/ad_types.h"
#include "platform/script.h"

namespace sl {
class Text;
}

class selection_scene : public sl::Script {
public:
    static void describe(sl::ClassBuilder<selection_scene>& c);

    sl::Ref<sl::GameObject> next;
    sl::List<sl::Ref<sl::GameObject>> btns;
    sl::List<sl::Ref<sl::GameObject>> ticks;
    sl::List<sl::Ref<sl::GameObject>> locks;
    sl::List<sl::Ref<sl::GameObject>> texts;
    sl::List<sl::Ref<sl::GameObject>> popups;
    sl::Ref<sl::Text> mynum;
    bool show_it = false;
    bool go_next = false;
    bool fill_bar = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void select_scene(int scene);
    void call_next();
    void call_next2();
    void unlock3();
    void unlock4();
    void click_yes();
    void click_yes2();
    void click_no();
    void SlimeSimulate();
    void OnComplete(bool result);
    void MakeSlimeNew();
    void OnCompleteSlimeNew(bool result);
    void unicornSlime();
    void OnCompleteSlimeUnicorn(bool result);
    void glaxySlime();
    void rainbowSlime();
    void LoadNextscene();
    void removeBanner();
    void go_store();
    void go_store1();
    void go_store2();
    void go_store_nubbin();

    sl::Routine click_next();
    sl::Routine play_it();
    sl::Routine loadScene();

private:
    sl::Routine startSequence();
    void resetTicks();
    void createOverlay();
    void offerPurchase(int price, int index);
    void confirmPurchase(int price, int index, const char* unlockKey);
    void showCoins();
    void enterFreely(bool clearReplay);
    void enterOrWatch(int sceneVal, const char* unlockedKey, bool clearReplay,
                      sl::ads::AdNetwork network, void (selection_scene::*onResult)(bool));
    // While the overlay is up the screen is leaving: picks beneath it are
    // ignored, so no locked activity can be entered unpaid.
    bool leaving() const { return overlayCreated_; }

    bool overlayCreated_ = false;
};
