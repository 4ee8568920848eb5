// Holds the "loading" indicator and its label for other scripts to show;
// the latest one loaded is the instance.
#pragma once

#include "platform/script.h"

class loadingobjectContainer : public sl::Script {
public:
    static void describe(sl::ClassBuilder<loadingobjectContainer>& c);
    static inline sl::ClassWide<sl::Ref<loadingobjectContainer>> instance{};

    sl::Ref<sl::GameObject> loading;
    sl::Ref<sl::GameObject> loadingText;

    void Awake() override { instance = sl::Ref<loadingobjectContainer>(this); }
};
