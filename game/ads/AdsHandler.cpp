/*
 * Forwards advert requests to the mediation platform and keeps the little state needed to decide
 * when they go through. Awake starts the platform, publishes the banner options class-wide and
 * launches a retry routine. Update advances the shared clock that the timed interstitial reads and
 * ShowIntestitial resets. Callers may use any instance, because the show methods read only
 * class-wide state, saved preferences and the platform.
 */
#include "game/ads/AdsHandler.h"

#include "platform/ads/ads_system.h"

using sl::ads::AdNetwork;
using sl::ads::BannerPosition;
using sl::ads::BannerType;

void AdsHandler::describe(sl::ClassBuilder<AdsHandler>& c) {
    SL_BIND(c, isBannerOnTop);
    SL_BIND(c, isBannerShow);
    SL_BIND(c, ShowBanner);
    SL_BIND(c, RemoveBanner);
    SL_BIND(c, ShowIntestitial);
    SL_BIND(c, ShowShuffleEngineAdmob);
    SL_BIND(c, ShowIntestitialADmob);
    SL_BIND(c, ShowIntestitialEngine);
    SL_BIND(c, ShowChartboost);
    SL_BIND(c, ShowIntestitialAterTime);
    SL_BIND(c, ShowRewardedVideo);
    SL_BIND(c, ShowRewardedVideoAdmob);
    SL_BIND(c, CloseMethod);
}

AdsHandler& AdsHandler::Instance() {
    if (!instance.get())
        instance = std::make_shared<AdsHandler>();
    return *instance.get();
}

void AdsHandler::Awake() {
    sl::dontDestroyOnLoad(&gameObject());
    auto& platform = sl::ads::mediation();
    if (!platform.isUserConsentSet())
        platform.setUserConsent(true);
    platform.initialize();
    if (isBannerShow) {
        // Copied class-wide because the object made by Instance() holds only the default options,
        // not the scene's.
        isBanner_show = true;
        isbanerOn_Top = isBannerOnTop;
    } else {
        isBanner_show = false;
    }
    appopen_opend = false;
    startRoutine(initialize());
}

// Keeps asking until the platform is ready, every 2 s, without limit.
sl::Routine AdsHandler::initialize() {
    for (;;) {
        if (!sl::ads::mediation().isInitialized())
            sl::ads::mediation().initialize();
        // The wait comes before the check, so the routine lasts at least 2 s even when the
        // platform is ready at once.
        co_await sl::waitSeconds(2);
        if (sl::ads::mediation().isInitialized())
            co_return;
    }
}

void AdsHandler::Update() {
    timeStore += sl::Time::deltaTime();
}

void AdsHandler::ShowBanner() {
    auto& platform = sl::ads::mediation();
    if (!isBanner_show || platform.isBannerOnScreen())
        return;
    platform.showBanner(isbanerOn_Top ? BannerPosition::Top : BannerPosition::Bottom,
                        BannerType::Adaptive);
}

void AdsHandler::RemoveBanner() {
    sl::ads::mediation().hideBanner();
}

void AdsHandler::ShowIntestitial() {
    // Reset before the request, so the interval restarts whether or not an advert appears.
    timeStore = 0.0f;
    sl::ads::mediation().showInterstitial(AdNetwork::Default);
}

void AdsHandler::ShowShuffleEngineAdmob() {
    // The count is saved between sessions, so the alternation carries on after a restart: a stored
    // 4 becomes 5, odd, and picks AdMob; the next call makes 6 and picks EngineAds.
    int count = sl::Prefs::getInt("AdsCount") + 1;
    sl::Prefs::setInt("AdsCount", count);
    if (count % 2 != 0)
        ShowIntestitialADmob();
    else
        ShowIntestitialEngine();
}

void AdsHandler::ShowIntestitialADmob() {
    sl::ads::mediation().showInterstitial(AdNetwork::AdMob);
}

void AdsHandler::ShowIntestitialEngine() {
    sl::ads::mediation().showInterstitial(AdNetwork::EngineAds);
}

void AdsHandler::ShowChartboost() {
    if (sl::ads::mediation().isInterstitialReady())
        sl::ads::mediation().showInterstitial(AdNetwork::Chartboost);
}

void AdsHandler::ShowIntestitialAterTime(float) {
    // Strictly more than 60: at exactly 60.0 nothing is shown.
    if (timeStore > 60.0f)
        ShowIntestitial();
}

void AdsHandler::ShowRewardedVideo() {
    // The callback captures nothing and goes through Instance(), so it does not depend on the
    // calling object still existing.
    sl::ads::mediation().showRewardedVideo(AdNetwork::Default,
                                           [](bool result) { Instance().CloseMethod(result); });
}

void AdsHandler::ShowRewardedVideoAdmob() {
    sl::ads::mediation().showRewardedVideo(AdNetwork::AdMob,
                                           [](bool result) { Instance().CloseMethod(result); });
}

void AdsHandler::CloseMethod(bool) {}

SL_REGISTER(AdsHandler);
