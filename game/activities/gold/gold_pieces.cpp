/*
 * Holds the shared steps that need physics or the sound manager, and keeps no state between calls.
 */
#include "game/activities/gold/gold_pieces.h"

#include <vector>

#include "game/audio/SoundManager1.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace gold {

sl::Rigidbody& dropPiece(sl::GameObject& piece) {
    sl::Rigidbody* body = piece.getComponent<sl::Rigidbody>();
    if (!body) {
        sl::log::warning("\"" + piece.name() + "\" has no body to fall with; one is added");
        body = piece.addComponent<sl::Rigidbody>();
    }
    body->isKinematic = false;
    body->useGravity = true;
    // A resting body may be asleep, and a sleeping body is not simulated, so it could hang in
    // place despite its gravity.
    body->wakeUp();
    return *body;
}

void stopBackgroundMusic(const std::string& who) {
    if (SoundManager1* sounds = SoundManager1::instance.live())
        sounds->StopBackgroundMusic();
    else
        sl::log::warning(who + ": no sound manager to stop the music");
}

void enableColliders(sl::GameObject& object, bool on) {
    // An object may carry several colliders, so they are all collected; with none the loop does
    // nothing.
    std::vector<sl::Collider*> colliders;
    object.getComponents(colliders);
    for (sl::Collider* c : colliders)
        c->setEnabled(on);
}

}  // namespace gold
