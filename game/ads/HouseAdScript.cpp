/*
 * Steps a stored index, puts the matching picture on the object's image and opens the matching
 * link on a click. numberAD joins the two halves, so AdsImages and the list from storeLinks() must
 * be in the same order. Derived classes choose when LoadAD runs.
 */
#include "game/ads/HouseAdScript.h"

#include "platform/ui/graphic.h"

void HouseAdScript::describe(sl::ClassBuilder<HouseAdScript>& c) {
    SL_BIND(c, AdsImages);
    SL_BIND(c, numberAD);
    SL_BIND(c, count);
    SL_BIND(c, LoadAD);
    SL_BIND(c, ClickADs);
}

void HouseAdScript::LoadAD() {
    const std::string key = indexKey();
    int stored = sl::Prefs::getInt(key);
    // With three pictures, 0 goes to 1, 1 to 2 and 2 back to 0. A stored 5, left from a longer
    // list, also wraps to 0.
    int next = stored < AdsImages.count() - 1 ? stored + 1 : 0;
    // Saved before the checks below, so a set-up that fails still uses up its turn.
    sl::Prefs::setInt(key, next);
    numberAD = sl::Prefs::getInt(key);
    if (!AdsImages.has(numberAD)) {
        sl::log::warning(className() + ".LoadAD: no picture " + std::to_string(numberAD) +
                         " in AdsImages (" + std::to_string(AdsImages.count()) + ")");
        return;
    }
    auto* image = getComponent<sl::Image>();
    if (!image) {
        sl::log::warning(className() + ".LoadAD: no image on \"" + gameObject().name() + "\"");
        return;
    }
    image->sprite = AdsImages[numberAD];
}

void HouseAdScript::ClickADs() {
    const sl::List<std::string>& links = storeLinks();
    // Goes by numberAD rather than the stored index, which another script sharing the key may have
    // moved on.
    if (!links.has(numberAD)) {
        sl::log::warning(className() + ".ClickADs: no link for picture " +
                         std::to_string(numberAD) + " (" + std::to_string(links.count()) +
                         " links)");
        return;
    }
    sl::App::openUrl(links[numberAD]);
}
