// A self-driven loading bar: fills at `speed` per second, pauses 2 s at
// 70 %, then loads `sceneName` (when one is set) on the next frame.
#pragma once

#include "platform/script.h"

class FadeScreenLodingScreen : public sl::Script {
public:
    static void describe(sl::ClassBuilder<FadeScreenLodingScreen>& c);

    sl::Ref<sl::GameObject> fillbar;
    float speed = 0;
    std::string sceneName;
    bool isFilling = false;
    int isStep = 0;

    void Start() override;
    void Update() override;

    void FadeInLoadingScreen(float time);
    void FadeOutLoadingScreen(float time);
    void SetSceneName(std::string name) { sceneName = std::move(name); }

private:
    sl::Routine pauseAtSeventy();
};
