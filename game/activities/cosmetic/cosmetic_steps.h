// Small steps the cosmetic scene's controller and scripts repeat: showing
// an object, switching its box collider or press button, playing its
// preset tweens, moving it by a linear tween, giving its renderer a
// material, playing a named sound, and reading a 1-based colour number
// safely.
//
// Decisions a reader may question:
// - Each helper takes a plain pointer and does nothing for null: the
//   controller's shared code passes references a variant may not have,
//   and a step goes on without them.
// - colourOf checks against the list it is about to index, so an
//   authored list shorter than the colour buttons keeps its material
//   instead of ending the callback.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/slime/colour_lookup.h"
#include "game/slime/scene_lookup.h"
#include "platform/script.h"
#include "platform/tween/tween.h"
#include "platform/visual/material.h"

namespace cosmetic {

void setActive(sl::GameObject* object, bool active);
void setBoxCollider(sl::GameObject* object, bool enabled);
// Every collider of the object, of any shape.
void setColliders(sl::GameObject* object, bool enabled);
void setPressButton(sl::GameObject* object, bool enabled);
void setPressMessage(sl::GameObject* object, const std::string& message);
void playPresets(sl::GameObject* object, std::string_view id = {});
void rewindAndPlay(sl::GameObject* object, std::string_view id = {});
void rewindPresets(sl::GameObject* object, std::string_view id = {});
void pausePresets(sl::GameObject* object, std::string_view id = {});
// A linear move of the local position; an empty tween for null.
sl::Tween moveLinear(sl::GameObject* object, sl::Vec3 to, float seconds);
// A move with the tween library's default easing.
sl::Tween moveEased(sl::GameObject* object, sl::Vec3 to, float seconds);
sl::Tween turnLinear(sl::GameObject* object, sl::Vec3 euler, float seconds);
// The first renderer of any kind on the object takes the material.
void setMaterial(sl::GameObject* object, const std::shared_ptr<sl::Material>& material);
void setChildrenMaterial(sl::GameObject* object, const std::shared_ptr<sl::Material>& material);
void setBlend(sl::GameObject* object, int index, float weight);
// The click of every button press.
inline void clickSound() { slime::playSound("click_s"); }
// Re-parents, keeping the world pose.
void reparent(sl::GameObject* object, sl::GameObject* parent);
void reparentUnder(sl::GameObject* object, const char* parentName);
sl::GameObject* childAt(sl::GameObject* object, std::initializer_list<int> path);

// Scripts of the shared tools, reached by their data name: the step only
// switches them, so it needs nothing of their classes. Null or nothing
// when the object or the script is missing.
sl::Component* scriptOn(sl::GameObject* object, const char* className);
void enableScript(sl::GameObject* object, const char* className, bool enabled);
sl::Component* addScript(sl::GameObject* object, const char* className);
void removeScript(sl::GameObject* object, const char* className);
// An object-reference field of a script, by its data name; null when unset.
sl::GameObject* objectField(const sl::Component* script, const char* field);

// Entry c - 1 of a colour list, or null (logged, naming the list) when c
// is 0, negative or past it.
template <class T>
const T* colourOf(const sl::List<T>& list, long c, const char* listName) {
    return slime::colourEntry(list, c, "new_scene", listName);
}

// The paint brush on the object takes colour c of the list, if both exist.
void setBrushColour(sl::GameObject* brushObject, const sl::List<sl::Color>& colours, long c,
                    const char* listName);

}  // namespace cosmetic
