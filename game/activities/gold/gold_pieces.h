// Small steps the gold activity's scripts share: letting a piece fall into
// the bowl, playing a sound once, a light tap of the haptics, and stopping
// the background music when a gold scene opens.
//
// Decisions a reader may question:
// - A piece that falls must already carry a body in the scene (kinematic
//   while it sits on its item); one without a body gets one here, so a
//   scene that forgets it still plays, and the warning names the piece.
// - The music is stopped through the persistent sound manager; a scene
//   started on its own (`--scene`) has none, which is logged, not an error.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/script.h"

namespace sl {
class Rigidbody;
}

namespace gold {

// Makes the piece's body dynamic with gravity and returns it.
sl::Rigidbody& dropPiece(sl::GameObject& piece);

inline void playUnlessPlaying(sl::AudioSource* source) {
    if (source && !source->isPlaying())
        source->play();
}
inline void stopSound(sl::AudioSource* source) {
    if (source)
        source->stop();
}
inline void lightHaptic() {
    sl::App::haptic(sl::HapticKind::Light);
}

// Stops the background music; `who` names the caller in the warning.
void stopBackgroundMusic(const std::string& who);

// Enables or disables every collider on the object itself.
void enableColliders(sl::GameObject& object, bool on);

}  // namespace gold
