/*
 * Takes the player from arrival to a chosen activity. A pick stores its number in GameManager's
 * scene_val, then either lays the overlay or first asks for coins or a rewarded video. Once the
 * overlay is there, Update fills its bar, shows the advert and starts loadScene, which turns
 * scene_val into a scene name. A successful video result takes a shorter way and loads its scene
 * directly. The flags raised in startSequence arm the bar, and the preferences keep unlocks
 * between visits.
 */
#include "game/shell/selection_scene.h"

#include "game/ads/AdsHandler.h"
#include "game/shell/GameManager.h"
#include "game/shell/shell_helpers.h"
#include "platform/ads/ads_system.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

using namespace sl;

void selection_scene::describe(ClassBuilder<selection_scene>& c) {
    SL_BIND(c, next);
    SL_BIND(c, btns);
    SL_BIND(c, ticks);
    SL_BIND(c, locks);
    SL_BIND(c, texts);
    SL_BIND(c, popups);
    SL_BIND(c, mynum);
    SL_BIND(c, show_it);
    SL_BIND(c, go_next);
    SL_BIND(c, fill_bar);
    SL_BIND(c, select_scene);
    SL_BIND(c, call_next);
    SL_BIND(c, call_next2);
    SL_BIND(c, unlock3);
    SL_BIND(c, unlock4);
    SL_BIND(c, click_yes);
    SL_BIND(c, click_yes2);
    SL_BIND(c, click_no);
    SL_BIND(c, SlimeSimulate);
    SL_BIND(c, OnComplete);
    SL_BIND(c, MakeSlimeNew);
    SL_BIND(c, OnCompleteSlimeNew);
    SL_BIND(c, unicornSlime);
    SL_BIND(c, OnCompleteSlimeUnicorn);
    SL_BIND(c, glaxySlime);
    SL_BIND(c, rainbowSlime);
    SL_BIND(c, LoadNextscene);
    SL_BIND(c, removeBanner);
    SL_BIND(c, go_store);
    SL_BIND(c, go_store1);
    SL_BIND(c, go_store2);
    SL_BIND(c, go_store_nubbin);
    SL_BIND(c, click_next);
    SL_BIND(c, play_it);
    SL_BIND(c, loadScene);
}

void selection_scene::OnEnable() {
    AdsHandler::Instance().ShowBanner();
}

void selection_scene::OnDisable() {
    AdsHandler::Instance().RemoveBanner();
}

// --- Arriving --------------------------------------------------------------

void selection_scene::Start() {
    startRoutine(startSequence());
}

Routine selection_scene::startSequence() {
    const char* who = "selection_scene";
    // List positions and key numbers do not match: lock 2 follows the string "Slime", lock 3
    // follows unlock6 and lock 5 follows unlock9.
    if (Prefs::getInt("unlock3") == 1)
        setActiveAt(locks, 0, false, who);
    if (Prefs::getInt("unlock4") == 1)
        setActiveAt(locks, 1, false, who);
    if (Prefs::getString("Slime") == "Show")
        setActiveAt(locks, 2, false, who);
    if (Prefs::getInt("unlock6") == 1)
        setActiveAt(locks, 3, false, who);
    if (Prefs::getInt("unlock8") == 1)
        setActiveAt(locks, 4, false, who);
    if (Prefs::getInt("unlock9") == 1)
        setActiveAt(locks, 5, false, who);

    // With a count starting at 0, the first two arrivals pass without the popup, the third reads 2
    // and shows it, and the fifth reads 4 and shows it again.
    int openings = Prefs::getInt("rateValn");
    if (openings != 0 && openings % 2 == 0)
        ads::ratePopup().show();
    Prefs::setInt("rateValn", openings + 1);

    // fill_bar lets Update advance the bar and show_it lets the finish run once, so both are
    // raised on arrival.
    show_it = true;
    go_next = true;
    fill_bar = true;
    // replay_script::replay raises this flag. Clearing it here keeps a replay from carrying over
    // into the next activity.
    GameManager2_new::Instance().scene_complete = false;
    Prefs::setInt("goldVal", 0);
    Prefs::setInt("completed", 0);
    showCoins();

    // The first four buttons pop in half a second apart. A missing button still uses up its wait,
    // so the rhythm stays the same.
    for (int i = 0; i < 4; ++i) {
        if (btns.has(i) && btns[i]) {
            tween::scale(btns[i]->transform(), Vec3{1, 1, 0}, 0.7f).ease(Ease::OutBack);
        }
        co_await waitSeconds(0.5f);
    }
}

// --- Each frame: the overlay's bar --------------------------------------------

void selection_scene::Update() {
    // The bar is looked up each frame because it appears only with the overlay. Until then Update
    // returns below without doing anything.
    GameObject* bar = find("bar");
    Image* image = bar ? bar->getComponent<Image>() : nullptr;
    if (!image || image->fillAmount() > 1.1f || !fill_bar)
        return;
    // From an empty bar this takes about 100 frames, or some 1.7 seconds at 60 frames per second.
    image->setFillAmount(image->fillAmount() + 0.01f);  // per frame, not per second
    if (image->fillAmount() >= 1 && show_it) {
        // A set appopen_opend skips this one advert. It is cleared below, so the next departure
        // shows an advert unless the flag is raised again.
        if (!AdsHandler::appopen_opend)
            AdsHandler::Instance().ShowShuffleEngineAdmob();
        // Both flags drop before the routine starts, so the frames that pass during its wait
        // cannot start a second load.
        show_it = false;
        fill_bar = false;
        AdsHandler::appopen_opend = false;
        startRoutine("loadScene");
    }
}

Routine selection_scene::loadScene() {
    co_await waitSeconds(0.1f);
    Scenes::load(sceneForActivity(GameManager::Instance().scene_val));
    // The routine goes on after asking for the load, so the bar is looked up afresh and may be
    // missing.
    if (GameObject* bar = find("bar")) {
        if (auto* image = bar->getComponent<Image>())
            image->setFillAmount(1);
    }
    go_next = false;
}

// --- Picking an activity ---------------------------------------------------------

void selection_scene::select_scene(int scene) {
    if (leaving())
        return;
    // The number is stored before any payment because click_yes and click_yes2 carry none. Picking
    // 4 stores 4, click_yes2 confirms the purchase, and loadScene later reads the 4.
    GameManager::Instance().scene_val = scene;
    switch (scene) {
        case 1:
        case 2:
        case 11:
        case 18:
        case 20:
        case 21:
            call_next2();
            break;
        case 3:
            Prefs::getInt("unlock3") == 1 ? call_next2() : unlock3();
            break;
        case 4:
            Prefs::getInt("unlock4") == 1 ? call_next2() : unlock4();
            break;
        case 5:
            // Nothing ever writes "unlock5": activity 5 always asks for the offer.
            Prefs::getInt("unlock5") == 1 ? call_next2() : unlock4();
            break;
        default:
            break;
    }
}

void selection_scene::resetTicks() {
    for (int i = 0; i < 4; ++i)
        setActiveAt(ticks, i, false, "selection_scene");
}

// This is the way in for free and already bought activities. It only lays the overlay; Update does
// the rest once it finds the bar.
void selection_scene::call_next2() {
    if (next)
        tween::moveLocal(next->transform(), {426.9f, 13.97f, 0}, 1.0f);
    resetTicks();
    createOverlay();
    removeBanner();
}

// Marks the pick without leaving: no overlay is made, so further picks still count. Activity 3
// ticks entry 2, and a number beyond the list is logged and skipped.
void selection_scene::call_next() {
    if (next)
        tween::moveLocal(next->transform(), {426.9f, 13.97f, 0}, 1.0f);
    resetTicks();
    setActiveAt(ticks, GameManager::Instance().scene_val - 1, true, "selection_scene");
    playManagerClip(&SoundManager1::click);
}

// Nothing in this script lowers the flag again, so after one overlay leaving() stays true for the
// rest of this instance's life.
void selection_scene::createOverlay() {
    instantiateResource("LoadingCanvas");
    overlayCreated_ = true;
}

// No coins are taken here. Having exactly the price is enough: 500 coins against 500 opens the
// popup and disables the buttons until click_yes, click_yes2 or click_no enables them. With fewer
// coins the ticks are cleared and the price note appears briefly instead.
void selection_scene::offerPurchase(int price, int index) {
    if (Prefs::getInt("coin_val") >= price) {
        if (popups.has(index) && popups[index]) {
            tween::scale(popups[index]->transform(), Vec3{1, 1, 0}, 0.7f).ease(Ease::OutBack);
        }
        setButtonsInteractable(btns, false);
        return;
    }
    resetTicks();
    if (!texts.has(index) || !texts[index]) {
        log::warning("selection_scene: no price note " + std::to_string(index));
        return;
    }
    Transform& note = texts[index]->transform();
    tween::scale(note, Vec3{1.5f, 1.5f, 0}, 0.7f).ease(Ease::OutBack);
    // The note grows for 0.7 seconds and starts shrinking after 2, so it stands at full size for
    // about 1.3 seconds.
    tween::scale(note, Vec3{0, 0, 0}, 0.7f).ease(Ease::OutBack).delay(2);
}

void selection_scene::unlock3() {
    offerPurchase(500, 0);
}

void selection_scene::unlock4() {
    offerPurchase(1000, 1);
}

void selection_scene::confirmPurchase(int price, int index, const char* unlockKey) {
    int coins = Prefs::getInt("coin_val");
    if (coins >= price)
        Prefs::setInt("coin_val", coins - price);
    // One index serves both the popup and the lock: 0 is the 500 coin purchase and 1 the 1000 coin
    // purchase.
    if (popups.has(index) && popups[index]) {
        tween::scale(popups[index]->transform(), 0.0f, 0.7f).ease(Ease::OutBack);
    }
    setButtonsInteractable(btns, true);
    setActiveAt(locks, index, false, "selection_scene");
    // select_scene and startSequence read this key on later visits, which is what keeps the
    // activity open and its lock hidden.
    Prefs::setInt(unlockKey, 1);
    showCoins();
    createOverlay();
    removeBanner();
}

void selection_scene::click_yes() {
    confirmPurchase(500, 0, "unlock3");
}

void selection_scene::click_yes2() {
    confirmPurchase(1000, 1, "unlock4");
}

// The button does not say which offer it belongs to, so both popups are shrunk away.
void selection_scene::click_no() {
    for (int i = 0; i < 2; ++i) {
        if (popups.has(i) && popups[i]) {
            tween::scale(popups[i]->transform(), 0.0f, 0.7f).ease(Ease::OutBack);
        }
    }
    setButtonsInteractable(btns, true);
}

void selection_scene::showCoins() {
    if (Text* label = mynum.get())
        label->setText(std::to_string(Prefs::getInt("coin_val")));
}

// --- Rewarded unlocks ------------------------------------------------------------
// The result arrives in a later frame, possibly after this screen is gone:
// the handler keeps the script's memory alive and touches only what still
// exists, so the unlock is never lost.

template <class Handler>
static std::function<void(bool)> resultHandler(selection_scene& screen, Handler handler) {
    std::shared_ptr<Object> hold = screen.shared_from_this();
    return [hold, handler](bool result) {
        (static_cast<selection_scene*>(static_cast<Component*>(hold.get()))->*handler)(result);
    };
}

// With clearReplay the scene_complete flag is dropped before the activity loads. The load itself
// comes later, from Update by way of loadScene, so scene_val must already be set by the caller.
void selection_scene::enterFreely(bool clearReplay) {
    playManagerClip(&SoundManager1::click);
    createOverlay();
    if (clearReplay)
        GameManager2_new::Instance().scene_complete = false;
    removeBanner();
}

// An activity whose key holds "Show" enters through the overlay. Otherwise nothing changes on
// screen until the network reports, and onResult then saves the unlock and loads the scene without
// using the overlay.
void selection_scene::enterOrWatch(int sceneVal, const char* unlockedKey, bool clearReplay,
                                   ads::AdNetwork network,
                                   void (selection_scene::*onResult)(bool)) {
    if (leaving())
        return;
    GameManager::Instance().scene_val = sceneVal;
    if (Prefs::getString(unlockedKey) == "Show") {
        enterFreely(clearReplay);
    } else {
        ads::mediation().showRewardedVideo(network, resultHandler(*this, onResult));
    }
}

void selection_scene::SlimeSimulate() {
    enterOrWatch(10, "Slime", false, ads::AdNetwork::Default, &selection_scene::OnComplete);
}

void selection_scene::OnComplete(bool result) {
    if (!result)
        return;
    // The unlock is saved before the lock and the scene are touched. A false result returns above
    // and leaves everything as it was.
    Prefs::setString("Slime", "Show");
    setActiveAt(locks, 2, false, "selection_scene.OnComplete");
    Scenes::load("SlimeSimulate");
    Prefs::setInt("unlock7", 1);
}

void selection_scene::MakeSlimeNew() {
    enterOrWatch(15, "SlimeNew", true, ads::AdNetwork::EngineAds,
                 &selection_scene::OnCompleteSlimeNew);
}

void selection_scene::OnCompleteSlimeNew(bool result) {
    if (!result)
        return;
    Prefs::setString("SlimeNew", "Show");
    setActiveAt(locks, 3, false, "selection_scene.OnCompleteSlimeNew");
    GameManager2_new::Instance().scene_complete = false;
    Scenes::load("kremble slime activity2");
    // Two records are needed: enterOrWatch reads "SlimeNew" to let the player in, while
    // startSequence reads unlock6 to hide the lock.
    Prefs::setInt("unlock6", 1);
}

void selection_scene::unicornSlime() {
    enterOrWatch(17, "unicorn", true, ads::AdNetwork::EngineAds,
                 &selection_scene::OnCompleteSlimeUnicorn);
}

void selection_scene::OnCompleteSlimeUnicorn(bool result) {
    if (!result)
        return;
    Prefs::setString("unicorn", "Show");
    GameManager2_new::Instance().scene_complete = false;
    Scenes::load("kremble slime unicorn");
    // As with unlock6, this key only hides the lock on arrival; the string "unicorn" is what
    // spares the player the video.
    Prefs::setInt("unlock9", 1);
    setActiveAt(locks, 5, false, "selection_scene.OnCompleteSlimeUnicorn");
}

// No key is tested here and no video is asked for, so this activity goes straight to the overlay.
// rainbowSlime works the same way.
void selection_scene::glaxySlime() {
    if (leaving())
        return;
    GameManager::Instance().scene_val = 16;
    enterFreely(true);
}

void selection_scene::rainbowSlime() {
    if (leaving())
        return;
    GameManager::Instance().scene_val = 19;
    enterFreely(true);
}

void selection_scene::LoadNextscene() {
    enterFreely(false);
}

Routine selection_scene::click_next() {
    playManagerClip(&SoundManager1::click);
    createOverlay();
    removeBanner();
    co_await waitSeconds(0.001f);
}

// Raises only fill_bar. Update's finishing step also needs show_it, which is left as it was.
Routine selection_scene::play_it() {
    co_await waitSeconds(1);
    fill_bar = true;
}

// A departure through the overlay reaches RemoveBanner here and normally again in OnDisable, so
// the call has to bear being repeated.
void selection_scene::removeBanner() {
    AdsHandler::Instance().RemoveBanner();
}

void selection_scene::go_store() {
    App::openUrl(App::setting("addresses.sibling_apps.0"));
}
void selection_scene::go_store1() {
    App::openUrl(App::setting("addresses.sibling_apps.1"));
}
void selection_scene::go_store2() {
    App::openUrl(App::setting("addresses.sibling_apps.2"));
}
void selection_scene::go_store_nubbin() {
    App::openUrl(App::setting("addresses.sibling_apps.3"));
}

SL_REGISTER(selection_scene);
