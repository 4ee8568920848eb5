/*
 * Turns a button number into a scene name, records the scene being left and loads the new one,
 * with an advert on alternate launches. select_scene does the lookup and starts advertThenLoad,
 * which shows the loading indicator around the advert and then loads. The preference "canshowad"
 * carries the alternation from one launch to the next.
 */
#include "game/shell/sceneSelection.h"

#include "game/ads/AdsHandler.h"
#include "game/ads/RewardedVideoAdsSingle.h"
#include "game/shell/shell_helpers.h"
#include "game/shell/loadingobjectContainer.h"
#include "platform/audio/audio_source.h"

using namespace sl;

void sceneSelection::describe(ClassBuilder<sceneSelection>& c) {
    SL_BIND(c, select_scene);
    SL_BIND(c, select_val);
}

const char* followUpScene(int val) {
    static const char* const scenes[] = {
        "SlimePookingActivity", "SlimeStrecth",  "racket slime",   "SlimeSimulate_new",
        "slime poking",         "SlimeColoring", "goldSimulation", "slime pressing machine",
        "jellyScene",           "pop it",        "slime new",      "SlimeMixingColors"};
    return val >= 1 && val <= 12 ? scenes[val - 1] : nullptr;
}

void sceneSelection::select_scene(int val) {
    if (const char* scene = followUpScene(val)) {
        // The origin is worked out from objects in the current scene, so it must be stored before
        // the load replaces them.
        select_val();
        startRoutine(advertThenLoad(scene));
    }
    if (GameObject* click = find("click_s")) {
        if (auto* sound = click->getComponent<AudioSource>())
            sound->play();
    } else {
        log::warning("sceneSelection: no \"click_s\" object to play the click");
    }
}

void sceneSelection::select_val() {
    // The first match wins, and 0 means no known origin. It is stored even when 0, so an older
    // origin cannot leak into replay_script.
    int origin = 0;
    if (find("unicornval")) {
        origin = 1;
    } else if (find("glaxyval")) {
        origin = 2;
    } else if (find("rainbowScene")) {
        origin = 3;
    } else if (Scenes::activeName() == "DIYslime") {
        origin = 4;
    }
    Prefs::setInt("unicornval", origin);
}

// The name is taken by value so that the coroutine owns it across its waits.
Routine sceneSelection::advertThenLoad(std::string scene) {
    loadingobjectContainer* container = loadingobjectContainer::instance.live();
    if (!RewardedVideoAdsSingle::afterReward && container && container->loading) {
        int launches = Prefs::getInt("canshowad");
        // An even count shows the advert and an odd one skips it: 0 shows and becomes 1, 1 skips
        // and becomes 2, 2 shows again.
        if (launches % 2 != 0) {
            Prefs::setInt("canshowad", launches + 1);
        } else {
            // The container may disappear during the waits, so it is held as a Ref and tested
            // again before the indicator is hidden.
            Ref<loadingobjectContainer> held(container);
            setActiveIfPresent(container->loading, true, "sceneSelection");
            setActiveIfPresent(container->loadingText, true, "sceneSelection");
            co_await waitSeconds(1);
            AdsHandler::Instance().ShowIntestitial();
            co_await waitSeconds(0.1f);
            if (held) {
                setActiveIfPresent(held->loadingText, false, "sceneSelection");
                setActiveIfPresent(held->loading, false, "sceneSelection");
            }
            Prefs::setInt("canshowad", Prefs::getInt("canshowad") + 1);
        }
    }
    // A launch with afterReward set skips both the advert and the count. Clearing it limits the
    // exemption to one launch.
    RewardedVideoAdsSingle::afterReward = false;
    Scenes::load(scene);
}

SL_REGISTER(sceneSelection);
