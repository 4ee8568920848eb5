// The mobile-ads SDK's app-open adverts: a full-screen advert loaded for a
// unit identifier and shown once as the app starts. The loaded advert
// reports opened, closed and failed-to-open through handlers that run on
// the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_types.h"

namespace sl::ads {

class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;

    virtual bool canShowAd() const = 0;
    // May throw std::runtime_error when the SDK refuses to show.
    virtual void show() = 0;
    // Releases the advert; it can no longer be shown and sends no events.
    virtual void destroy() = 0;

    // Event handlers the game subscribes.
    std::function<void()> onFullScreenContentOpened;
    std::function<void()> onFullScreenContentClosed;
    std::function<void(const AdError&)> onFullScreenContentFailed;

    void clearHandlers() {
        onFullScreenContentOpened = nullptr;
        onFullScreenContentClosed = nullptr;
        onFullScreenContentFailed = nullptr;
    }
};

// A default request: the game sends no targeting of its own.
struct AdRequest {};

class AppOpenAdLoader {
public:
    virtual ~AppOpenAdLoader() = default;
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, MaybeError)>;
    // Exactly one of advert and error is set when the callback runs.
    virtual void load(const std::string& unitId, const AdRequest& request,
                      LoadCallback onLoaded) = 0;

    virtual void advance(float realSeconds) { (void)realSeconds; }
};

}  // namespace sl::ads
