// The game's haptics, one instance reached through Instance(): a soft or a
// light pulse for a tap, a pick or a piece falling, and a way to stop a
// continuous vibration. It is a thin face over sl::Haptics, so the scripts
// that call it read as the game's own vocabulary and the test services
// record every pulse.
//
// Decisions a reader may question:
// - A plain object, not a scene script: it holds no state and needs no
//   scene object, so it always exists and never counts as missing.
#pragma once

class VibrationManager {
public:
    static VibrationManager& Instance();

    void SoftVibration();
    void LightVibration();
    void StopContinueVibration();
};
