// A scriptable app-open advert SDK for tests. Each load takes the next
// scripted reply (success or an error, after N frames); with no reply left
// the load stays pending until completePending(). Tests drive the adverts'
// events (open, close, failed to open) themselves; every event reaches the
// game's handlers on the main thread at the start of the next frame.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/app_open_ads.h"
#include "platform/ads/fake_delivery.h"

namespace sl::ads {

class FakeAppOpenAd final : public AppOpenAd, public std::enable_shared_from_this<FakeAppOpenAd> {
public:
    explicit FakeAppOpenAd(Engine& engine) : delivery_(engine) {}

    bool canShow = true;
    bool throwOnShow = false;  // show() throws, as an SDK refusing to show
    bool openOnShow = true;    // show() sends "opened"
    int shows = 0;
    bool destroyed = false;

    bool canShowAd() const override { return canShow && !destroyed; }
    void show() override;
    void destroy() override;

    void open();
    void close();
    void failToOpen(const std::string& message);

private:
    void deliver(std::function<void()> work);
    FrameDelivery delivery_;
};

struct AppOpenReply {
    int afterFrames = 1;
    std::optional<std::string> error;  // set: the load fails with this message
};

class FakeAppOpenAds final : public AppOpenAdLoader {
public:
    explicit FakeAppOpenAds(Engine& engine) : engine_(engine), delivery_(engine) {}

    std::deque<AppOpenReply> replies;

    // Record: one entry per load.
    std::vector<std::string> unitIds;
    std::vector<int> loadFrames;                      // frame count at each load
    std::vector<std::shared_ptr<FakeAppOpenAd>> ads;  // every advert handed out
    int loads() const { return static_cast<int>(unitIds.size()); }
    int pendingLoads() const { return static_cast<int>(pending_.size()); }
    // Answers the oldest pending load at the start of the next frame.
    void completePending(std::optional<std::string> error = std::nullopt);

    void load(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded) override;
    void advance(float realSeconds) override;

private:
    void answer(LoadCallback cb, const std::optional<std::string>& error, int afterFrames);

    Engine& engine_;
    FrameDelivery delivery_;
    std::deque<LoadCallback> pending_;
};

}  // namespace sl::ads
