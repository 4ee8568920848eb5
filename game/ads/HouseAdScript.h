// What the house-advert scripts share: a list of pictures of the maker's
// other apps shown in rotation on the script's own image, and a click that
// opens the shown app's store page. The rotation index lives in the
// preference store under a key each script names, and is advanced before
// use, so a fresh install starts at picture 1.
//
// Indices from the store or the scene are checked: with no picture for the
// index the set-up is logged and skipped, and a click with no link for the
// shown picture is logged and does nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/script.h"
#include "platform/visual/sprite.h"

class HouseAdScript : public sl::Script {
public:
    static void describe(sl::ClassBuilder<HouseAdScript>& c);

    sl::List<std::shared_ptr<sl::Sprite>> AdsImages;
    int numberAD = 0;  // index of the picture shown now
    int count = 0;     // set-ups done by this object

    void LoadAD();
    void ClickADs();

protected:
    virtual std::string indexKey() const = 0;
    virtual const sl::List<std::string>& storeLinks() const = 0;
};
