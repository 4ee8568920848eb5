// House adverts: which picture each script shows, launch after launch, and
// what a click opens.
#include <gtest/gtest.h>

#include "game/ads/LocalAds.h"
#include "game/ads/LocalAdsBanner.h"
#include "game/ads/LocalAdsShuffler.h"
#include "game/ads/LocalAdsShuffler2.h"
#include "platform/ui/graphic.h"
#include "tests/game/ads/ads_fixture.h"

namespace sl::test {
namespace {

// Loads a scene of house-advert scripts and checks the picture index each one picks, the sprite it
// gives its Image and the link a click opens. The scripts are reached by object name through their
// common type HouseAdScript. Each saves its place in the preferences under its own key, so the
// rotation goes on after restart(), and scripts with the same key move each other on.
class HouseAdTest : public AdsTest {
protected:
    HouseAdScript* houseAd(const std::string& name) { return script<HouseAdScript>(name); }
};

TEST_F(HouseAdTest, PicturesRotateFromIndexOneAndAcrossLaunches) {
    struct Case {
        const char* object;
        const char* key;
        int firstLaunch;
        int secondLaunch;
    };
    // The two shufflers share one key, so each skips what the other showed.
    const Case cases[] = {
        {"Rotation", "AdsNumber2", 1, 2},      {"Banner", "AdsBanner", 1, 0},
        {"Shuffler A", "SharedHouseAd", 1, 0}, {"Shuffler B", "SharedHouseAd", 2, 1},
        {"Single", "SingleHouseAd", 0, 0},     {"Empty", "EmptyHouseAd", 0, 0},
    };
    // The saved place is moved on before the picture is shown, so a first launch shows picture 1.
    // With two pictures the next launch wraps to 0, and with a single one the index is 0 both
    // times.
    for (int launch = 0; launch < 2; ++launch) {
        restart();
        loadScene("HouseAds");
        frames(1);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.object << ", launch " << launch + 1);
            HouseAdScript* ad = houseAd(c.object);
            ASSERT_TRUE(ad);
            int expected = launch == 0 ? c.firstLaunch : c.secondLaunch;
            EXPECT_EQ(ad->numberAD, expected);
            auto* image = obj(c.object)->getComponent<Image>();
            // The "Empty" object has no pictures, so index 0 is not in its list; the sprite then
            // stays null and a warning is logged.
            if (ad->AdsImages.has(expected)) {
                EXPECT_EQ(image->sprite, ad->AdsImages[expected]);
            } else {
                EXPECT_EQ(image->sprite, nullptr);
            }
        }
        // Shuffler A takes 1 and B takes 2 on the first launch, leaving 2. On the second A wraps
        // round to 0 and B takes 1, leaving 1.
        EXPECT_EQ(store->getInt("SharedHouseAd"), launch == 0 ? 2 : 1);
    }
    EXPECT_TRUE(log::contains("LocalAdsShuffler2.LoadAD: no picture 0 in AdsImages (0)",
                              LogLevel::Warning));
}

TEST_F(HouseAdTest, BannerMovesOnAtEveryEnableButShufflersSetUpOnce) {
    loadScene("HouseAds");
    frames(1);
    std::vector<int> banner, shuffler;
    for (int i = 0; i < 3; ++i) {
        for (const char* name : {"Banner", "Shuffler A"}) {
            obj(name)->setActive(false);
        }
        for (const char* name : {"Banner", "Shuffler A"}) {
            GameObject* o = nullptr;
            // Lookup by name does not return objects that are switched off, so the live list is
            // searched instead.
            for (const auto& live : engine->liveObjects()) {
                if (live && live->name() == name)
                    o = live.get();
            }
            o->setActive(true);
        }
        banner.push_back(houseAd("Banner")->numberAD);
        shuffler.push_back(houseAd("Shuffler A")->numberAD);
    }
    // The banner showed picture 1 at the load, so three more enables give 0, 1, 0. The shuffler
    // picks once and keeps picture 1, with its count still at 1.
    EXPECT_EQ(banner, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(shuffler, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(houseAd("Shuffler A")->count, 1);
}

TEST_F(HouseAdTest, ClickOpensTheShownAppsPageOrLogsAMissingLink) {
    loadScene("HouseAds");
    frames(1);
    // Rotation shows picture 1 on a first launch, so the click opens the second of its links.
    houseAd("Rotation")->ClickADs();
    houseAd("Banner")->ClickADs();  // shows picture 1, has only one link
    // One page for two clicks: the banner has no link at its index, so its click opens nothing and
    // is logged instead.
    EXPECT_EQ(services().openedUrls, std::vector<std::string>{"https://example.com/app2"});
    EXPECT_TRUE(log::contains("LocalAdsBanner.ClickADs: no link for picture 1 (1 links)",
                              LogLevel::Warning));
}

}  // namespace
}  // namespace sl::test
