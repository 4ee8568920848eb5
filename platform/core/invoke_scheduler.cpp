#include "platform/core/invoke_scheduler.h"

#include <algorithm>

#include "platform/core/class_info.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sl {

constexpr double kDueEpsilon = 1e-5;

void InvokeScheduler::add(Component& owner, std::string_view method, float delay, float interval) {
    if (!owner.classInfo().findMethod(method)) {
        log::error("Trying to invoke " + owner.className() + "." + std::string(method) +
                   ": no such operation");
        return;
    }
    if (owner.isRemoved())
        return;
    calls_.push_back({&owner, std::string(method), engine_.time().time + delay, interval});
}

void InvokeScheduler::invoke(Component& owner, std::string_view method, float delay) {
    add(owner, method, std::max(delay, 0.0f), -1.0f);
}

void InvokeScheduler::invokeRepeating(Component& owner, std::string_view method, float delay,
                                      float interval) {
    // A zero interval would run without end within one frame; treat it as
    // one call per frame, the smallest step the scheduler can tell apart.
    add(owner, method, std::max(delay, 0.0f), std::max(interval, 1e-6f));
}

void InvokeScheduler::cancel(const Component& owner, std::string_view method) {
    for (Call& c : calls_) {
        if (c.owner == &owner && c.method == method)
            c.cancelled = true;
    }
}

void InvokeScheduler::cancelAll(const Component& owner) {
    for (Call& c : calls_) {
        if (c.owner == &owner)
            c.cancelled = true;
    }
}

bool InvokeScheduler::isInvoking(const Component& owner, std::string_view method) const {
    for (const Call& c : calls_) {
        if (!c.cancelled && c.owner == &owner && c.method == method)
            return true;
    }
    return false;
}

bool InvokeScheduler::isInvoking(const Component& owner) const {
    for (const Call& c : calls_) {
        if (!c.cancelled && c.owner == &owner)
            return true;
    }
    return false;
}

int InvokeScheduler::pendingCount() const {
    int n = 0;
    for (const Call& c : calls_)
        n += (c.cancelled || c.owner->isRemoved() || c.owner->isDestroyed()) ? 0 : 1;
    return n;
}

void InvokeScheduler::runDue() {
    const double now = engine_.time().time;
    const size_t n = calls_.size();  // calls added while running wait for the next phase
    for (size_t i = 0; i < n; ++i) {
        // Re-read by index each time: a call may add new calls and move the vector.
        while (!calls_[i].cancelled && calls_[i].due <= now + kDueEpsilon) {
            Component* owner = calls_[i].owner;
            if (owner->isRemoved() || owner->isDestroyed()) {
                calls_[i].cancelled = true;
                break;
            }
            std::string method = calls_[i].method;
            if (calls_[i].interval < 0) {
                calls_[i].cancelled = true;
            } else {
                calls_[i].due += calls_[i].interval;
            }
            engine_.callMethod(*owner, method, Value{});
            if (calls_[i].interval < 0)
                break;
            // A per-frame repeat (interval below a frame) runs once a frame.
            if (calls_[i].interval < 1e-3f) {
                calls_[i].due = std::max(calls_[i].due, now + kDueEpsilon * 2);
            }
        }
    }
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
        calls_.end());
}

}  // namespace sl
