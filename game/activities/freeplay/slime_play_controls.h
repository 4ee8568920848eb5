// The controls the stretch and squeeze scenes share: two camera angles
// played on the main camera's animator ("Cam1", "Cam2"; the second makes
// "BtnAngle1" usable), and the colour buttons, whose colour is the image
// of the button the player pressed (the UI's current selection).
#pragma once

#include <optional>

#include "platform/script.h"

// Plays the state on the main camera's animator; logs when there is none.
void playCameraAngle(const char* state, const char* who);
// Makes the button on the named object usable; logs when it is missing.
void makeInteractable(const char* buttonObject, const char* who);
// The colour of the pressed colour button's image, or nothing (logged)
// when no element is selected or it has no image.
std::optional<sl::Color> pressedButtonColour(const char* who);
