// The engine's clocks. Headless runs advance them by a fixed step and a
// virtual real-time clock, so a run repeats exactly; the window feeds the
// measured frame time, capped at maximumDeltaTime.
#pragma once

namespace sl {

struct FrameTime {
    float deltaTime = 0;          // game seconds of this frame (scaled)
    float unscaledDeltaTime = 0;  // real seconds of this frame, capped
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    float fixedDeltaTime = 0.02f;  // physics step
    double time = 0;               // game time since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    int frameCount = 0;
};

}  // namespace sl
