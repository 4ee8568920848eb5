/*
 * Lets a scene step be written as a flat run of calls, because a missing object or component turns
 * a call into nothing. Several helpers build on another one and share its null check: moveLinear
 * on moveEased, setChildrenMaterial on setMaterial, reparentUnder on reparent, and the script
 * switches on scriptOn. Script and field names are resolved at run time, so a misspelt one yields
 * null or no change, not a build error.
 */
#include "game/activities/cosmetic/cosmetic_steps.h"

#include <typeindex>
#include <vector>

#include "game/slime/PressableButton.h"
#include "platform/audio/audio_source.h"
#include "platform/core/class_info.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween_preset.h"
#include "platform/visual/paint_brush.h"
#include "platform/visual/renderers.h"

using namespace sl;

namespace cosmetic {

void setActive(GameObject* object, bool active) {
    if (object)
        object->setActive(active);
}

// Leaves colliders of other shapes as they are; setColliders reaches those too.
void setBoxCollider(GameObject* object, bool enabled) {
    if (!object)
        return;
    if (auto* box = object->getComponent<BoxCollider>())
        box->setEnabled(enabled);
}

void setColliders(GameObject* object, bool enabled) {
    if (!object)
        return;
    // An object may carry several colliders, and getComponent would hand back just one, leaving
    // the others in their old state.
    std::vector<Collider*> colliders;
    object->getComponents(colliders);
    for (Collider* collider : colliders)
        collider->setEnabled(enabled);
}

void setPressButton(GameObject* object, bool enabled) {
    if (!object)
        return;
    if (auto* button = object->getComponent<PressableButton>())
        button->setEnabled(enabled);
}

void setPressMessage(GameObject* object, const std::string& message) {
    if (!object)
        return;
    // Only the message name changes; whether the button is enabled is left to setPressButton.
    if (auto* button = object->getComponent<PressableButton>())
        button->messageName = message;
}

void playPresets(GameObject* object, std::string_view id) {
    if (object)
        TweenPreset::playOn(*object, id);
}

void rewindAndPlay(GameObject* object, std::string_view id) {
    if (object)
        TweenPreset::restartOn(*object, id);
}

void rewindPresets(GameObject* object, std::string_view id) {
    if (object)
        TweenPreset::rewindOn(*object, id);
}

void pausePresets(GameObject* object, std::string_view id) {
    if (object)
        TweenPreset::pauseOn(*object, id);
}

Tween moveLinear(GameObject* object, Vec3 to, float seconds) {
    // ease is chained even on the empty tween that moveEased returns for null, so an empty Tween
    // has to accept such calls.
    return moveEased(object, to, seconds).ease(Ease::Linear);
}

Tween moveEased(GameObject* object, Vec3 to, float seconds) {
    if (!object)
        return {};
    return tween::moveLocal(object->transform(), to, seconds);
}

Tween turnLinear(GameObject* object, Vec3 euler, float seconds) {
    if (!object)
        return {};
    return tween::rotateLocal(object->transform(), euler, seconds).ease(Ease::Linear);
}

void setMaterial(GameObject* object, const std::shared_ptr<Material>& material) {
    // A null material is refused as well, so a failed colour lookup keeps the current look instead
    // of clearing it.
    if (!object || !material)
        return;
    if (auto* renderer = object->getComponent<Renderer>())
        renderer->setSharedMaterial(material);
}

void setChildrenMaterial(GameObject* object, const std::shared_ptr<Material>& material) {
    if (!object)
        return;
    // Goes one level down; deeper objects need a call on their own parent.
    for (Transform* child : object->transform().children())
        setMaterial(&child->gameObject(), material);
}

void setBlend(GameObject* object, int index, float weight) {
    if (!object)
        return;
    if (auto* skinned = object->getComponent<SkinnedMeshRenderer>())
        skinned->setBlendShapeWeight(index, weight);
}

void reparent(GameObject* object, GameObject* parent) {
    // A missing parent leaves the object where it is; it is not detached to the scene root.
    if (object && parent)
        object->transform().setParent(&parent->transform());
}

void reparentUnder(GameObject* object, const char* parentName) {
    reparent(object, find(parentName));
}

GameObject* childAt(GameObject* object, std::initializer_list<int> path) {
    // Each index goes one level down, so {1, 0} is the first child of the second child. The check
    // at the top covers both a null start and a level that was not found, and an empty path
    // returns the object itself.
    for (int index : path) {
        if (!object)
            return nullptr;
        Transform* child = object->transform().child(index);
        object = child ? &child->gameObject() : nullptr;
    }
    return object;
}

Component* scriptOn(GameObject* object, const char* className) {
    return object ? object->getComponent(className) : nullptr;
}

void enableScript(GameObject* object, const char* className, bool enabled) {
    if (Component* script = scriptOn(object, className))
        script->setEnabled(enabled);
}

Component* addScript(GameObject* object, const char* className) {
    if (!object)
        return nullptr;
    // The name must be in the registry; an unknown one is logged and nothing is added. Whether the
    // object already has such a script is not checked here.
    const ClassInfo* info = ClassRegistry::instance().find(className);
    if (!info) {
        log::warning(std::string("new_scene: no script class \"") + className + "\"");
        return nullptr;
    }
    return object->addComponent(*info);
}

void removeScript(GameObject* object, const char* className) {
    // Removes the one script that the lookup finds, so a second script of the same class needs a
    // second call.
    if (Component* script = scriptOn(object, className))
        destroy(script);
}

GameObject* objectField(const Component* script, const char* field) {
    if (!script)
        return nullptr;
    // typeid on the dereferenced pointer gives the script's real class, so its own fields are
    // searched and not those of Component.
    const ClassInfo* info = ClassRegistry::instance().find(std::type_index(typeid(*script)));
    const FieldInfo* found = info ? info->findField(field) : nullptr;
    // The cast below trusts the field's type, so a field that is not a Ref<GameObject> has to be
    // turned away here; otherwise its bytes would be read as a reference.
    if (!found || found->type != std::type_index(typeid(Ref<GameObject>)))
        return nullptr;
    return static_cast<const Ref<GameObject>*>(found->address(*script))->get();
}

void setBrushColour(GameObject* brushObject, const List<Color>& colours, long c,
                    const char* listName) {
    // Looked up before the brush is checked, so a bad colour number is logged even when there is
    // no brush.
    const Color* colour = colourOf(colours, c, listName);
    if (!colour || !brushObject)
        return;
    if (auto* brush = brushObject->getComponent<PaintBrush>())
        brush->color = *colour;
}

}  // namespace cosmetic
