// Small steps the shell scripts share: playing a sound-manager clip or the
// background music,
// showing or hiding an entry of a scene-set list (an index out of range, or
// an object already gone, logs and skips the step).
#pragma once

#include <string>

#include "game/audio/SoundManager1.h"
#include "platform/script.h"

// Plays one of the sound manager's clips with PlaySingle, if there is one.
void playManagerClip(ClipRef SoundManager1::*clip);
// Plays the sound manager's background music, if there is a manager.
void playBackgroundMusic();
// Home from a finished round: clears "reset", "goldVal" and "completed"
// and the replay flag, starts the music and loads the selection screen.
void homeToSelection();

// Shows or hides list[index]; logs who asked when it cannot.
void setActiveAt(const sl::List<sl::Ref<sl::GameObject>>& list, long index, bool active,
                 const char* who);
// Shows or hides an object that may be gone (a late callback's scene).
void setActiveIfPresent(const sl::Ref<sl::GameObject>& object, bool active, const char* who);
// Makes every button among the objects (non-)interactable.
void setButtonsInteractable(const sl::List<sl::Ref<sl::GameObject>>& buttons, bool interactable);
