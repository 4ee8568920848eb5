/*
 * Scripted loads and adverts driven by the test. A load takes the front reply or joins a queue
 * that completePending() empties oldest first; both routes end in answer(), which hands the
 * callback to the loader's FrameDelivery. Replies of two or more frames count down only while
 * advance() is called. Adverts post their events directly, so they need no advance().
 */
#include "platform/ads/fake_app_open.h"

#include <stdexcept>

#include "platform/core/engine.h"

namespace sl::ads {

void FakeAppOpenAd::show() {
    if (throwOnShow)
        throw std::runtime_error("the advert could not be presented");
    // Counted after the throw, so a refused show leaves the count unchanged.
    ++shows;
    if (openOnShow)
        open();
}

void FakeAppOpenAd::destroy() {
    destroyed = true;
    clearHandlers();
}

void FakeAppOpenAd::deliver(std::function<void()> work) {
    // The work captures a raw this, so the lock both skips an advert that is gone or destroyed and
    // keeps it alive while the handler runs. Without a shared_ptr owner the weak pointer is empty
    // and the event is dropped.
    std::weak_ptr<FakeAppOpenAd> weak = weak_from_this();
    delivery_.now([weak, work] {
        auto self = weak.lock();
        if (self && !self->destroyed)
            work();
    });
}

void FakeAppOpenAd::open() {
    deliver([this] {
        if (onFullScreenContentOpened)
            onFullScreenContentOpened();
    });
}

void FakeAppOpenAd::close() {
    deliver([this] {
        if (onFullScreenContentClosed)
            onFullScreenContentClosed();
    });
}

void FakeAppOpenAd::failToOpen(const std::string& message) {
    deliver([this, message] {
        if (onFullScreenContentFailed)
            onFullScreenContentFailed(AdError{message});
    });
}

void FakeAppOpenAds::load(const std::string& unitId, const AdRequest&, LoadCallback onLoaded) {
    unitIds.push_back(unitId);
    loadFrames.push_back(engine_.time().frameCount);
    if (replies.empty()) {
        pending_.push_back(std::move(onLoaded));
        return;
    }
    AppOpenReply reply = replies.front();
    replies.pop_front();
    answer(std::move(onLoaded), reply.error, reply.afterFrames);
}

void FakeAppOpenAds::completePending(std::optional<std::string> error) {
    if (pending_.empty())
        return;
    LoadCallback cb = std::move(pending_.front());
    pending_.pop_front();
    answer(std::move(cb), error, 0);
}

void FakeAppOpenAds::answer(LoadCallback cb, const std::optional<std::string>& error,
                            int afterFrames) {
    if (error) {
        AdError e{*error};
        delivery_.after(afterFrames, [cb, e] { cb(nullptr, e); });
        return;
    }
    // Built now, not when the callback runs, so a test finds the advert in ads before the game
    // receives it.
    auto ad = std::make_shared<FakeAppOpenAd>(engine_);
    ads.push_back(ad);
    delivery_.after(afterFrames, [cb, ad] { cb(ad, std::nullopt); });
}

void FakeAppOpenAds::advance(float) {
    delivery_.advance();
}

}  // namespace sl::ads
