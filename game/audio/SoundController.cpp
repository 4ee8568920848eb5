/*
 * Makes its object persistent, with marked_ keeping later enables from repeating the call.
 */
#include "game/audio/SoundController.h"

void SoundController::OnEnable() {
    if (marked_)
        return;
    marked_ = true;
    sl::dontDestroyOnLoad(&gameObject());
}

SL_REGISTER(SoundController);
