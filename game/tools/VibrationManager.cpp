/*
 * The single instance is built on the first call to Instance(), and each method passes straight on
 * to the platform's haptics.
 */
#include "game/tools/VibrationManager.h"

#include "platform/visual/scene_effects.h"

VibrationManager& VibrationManager::Instance() {
    static VibrationManager instance;
    return instance;
}

void VibrationManager::SoftVibration() {
    sl::Haptics::soft();
}

void VibrationManager::LightVibration() {
    sl::Haptics::light();
}

void VibrationManager::StopContinueVibration() {
    sl::Haptics::stop();
}
