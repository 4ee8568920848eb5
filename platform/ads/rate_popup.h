// The rate-popup library: asks the player to rate the app in the store.
#pragma once

namespace sl::ads {

class RatePopup {
public:
    virtual ~RatePopup() = default;
    virtual void show() = 0;
    virtual void advance(float realSeconds) { (void)realSeconds; }
};

}  // namespace sl::ads
