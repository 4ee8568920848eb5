// Steps the classic 2D scenes share: sprite colour and order, the jelly
// wobble that a piece may or may not carry, particles and colliders found
// by name, routines started on a controller by name, the sound-manager
// calls of the end buttons, and the store page.
//
// Decisions a reader may question:
// - A piece without a SpriteJelly is simply not wobbled: the pieces "may
//   carry" one, and a missing wobble must not end the step that switches it.
// - Particles found by name are played only when not already playing:
//   the drawing steps ask every frame, and a restart each frame would
//   re-emit the burst.
#pragma once

#include <memory>

#include "platform/script.h"

namespace sl {
class SpriteRenderer;
}

namespace classic {

// The object's sprite renderer; a missing one ends the step with a logged error.
sl::SpriteRenderer& spriteOf(sl::GameObject& object);
float alphaOf(sl::GameObject& object);
// Colour (1, 1, 1, alpha): the pieces only ever fade.
void setAlpha(sl::GameObject& object, float alpha);
void addAlpha(sl::GameObject& object, float delta);
void setSortingOrder(sl::GameObject& object, int order);
void setSprite(sl::GameObject& object, std::shared_ptr<sl::Sprite> sprite);

// Switches the object's SpriteJelly on or off, when it has one.
void setJelly(sl::GameObject* object, bool on);
// Switches the wobble on and removes it `seconds` later, when there is one.
void wobbleThenRemove(sl::GameObject& object, float seconds);

// Plays the named object's particle systems, its children's too.
void playParticles(const char* objectName);
void stopParticles(const char* objectName);

// Enables or disables the 2D collider of the object (or of the named one).
void setColliderEnabled(sl::GameObject& object, bool on);
void setColliderEnabled(const char* objectName, bool on);
void removeCollider(sl::GameObject& object);

// Starts the routine `routine` of the script `className` on the active
// object `objectName`; false when either is missing.
bool startRoutineOn(const char* objectName, const char* className, const char* routine);

// The sound manager's background effect channel: stopped when a colour is
// picked, restarted looping with the clip it holds when the child leaves.
void stopBackgroundEffects();
void restartBackgroundEffects();

void openStorePage();

// Whether a point lies in the rectangle scenes 2 to 4 poke and drop blobs
// in: (-4.58, 4.3) x (-3.05, 2.81), bounds excluded.
bool insidePlayArea(sl::Vec3 p);

// The camera ray's origin through the pointer, on the z = 0 plane.
sl::Vec3 pointerOnPlane();

// Removes every child of the named object.
void destroyChildrenOf(const char* objectName);

}  // namespace classic
