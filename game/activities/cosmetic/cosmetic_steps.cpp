#include "game/activities/cosmetic/cosmetic_steps.h"

#include <charconv>
#include <typeindex>
#include <vector>

#include "game/slime/PressableButton.h"
#include "platform/audio/audio_source.h"
#include "platform/core/class_info.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween_preset.h"
#include "platform/visual/renderers.h"

using namespace sl;

namespace cosmetic {

void setActive(GameObject* object, bool active) {
    if (object)
        object->setActive(active);
}

void setBoxCollider(GameObject* object, bool enabled) {
    if (!object)
        return;
    if (auto* box = object->getComponent<BoxCollider>())
        box->setEnabled(enabled);
}

void setColliders(GameObject* object, bool enabled) {
    if (!object)
        return;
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
    if (!object || !material)
        return;
    if (auto* renderer = object->getComponent<Renderer>())
        renderer->setSharedMaterial(material);
}

void setChildrenMaterial(GameObject* object, const std::shared_ptr<Material>& material) {
    if (!object)
        return;
    for (Transform* child : object->transform().children())
        setMaterial(&child->gameObject(), material);
}

void setBlend(GameObject* object, int index, float weight) {
    if (!object)
        return;
    if (auto* skinned = object->getComponent<SkinnedMeshRenderer>())
        skinned->setBlendShapeWeight(index, weight);
}

void playSound(const char* objectName) {
    if (GameObject* object = find(objectName)) {
        if (auto* source = object->getComponent<AudioSource>())
            source->play();
    }
}

void stopSound(const char* objectName) {
    if (GameObject* object = find(objectName)) {
        if (auto* source = object->getComponent<AudioSource>())
            source->stop();
    }
}

void reparent(GameObject* object, GameObject* parent) {
    if (object && parent)
        object->transform().setParent(&parent->transform());
}

void reparentUnder(GameObject* object, const char* parentName) {
    reparent(object, find(parentName));
}

GameObject* childAt(GameObject* object, std::initializer_list<int> path) {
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
    const ClassInfo* info = ClassRegistry::instance().find(className);
    if (!info) {
        log::warning(std::string("new_scene: no script class \"") + className + "\"");
        return nullptr;
    }
    return object->addComponent(*info);
}

void removeScript(GameObject* object, const char* className) {
    if (Component* script = scriptOn(object, className))
        destroy(script);
}

GameObject* objectField(const Component* script, const char* field) {
    if (!script)
        return nullptr;
    const ClassInfo* info = ClassRegistry::instance().find(std::type_index(typeid(*script)));
    const FieldInfo* found = info ? info->findField(field) : nullptr;
    if (!found || found->type != std::type_index(typeid(Ref<GameObject>)))
        return nullptr;
    return static_cast<const Ref<GameObject>*>(found->address(*script))->get();
}

int parseNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || rest != end)
        return 0;
    return value;
}

long colourIndex(long c, int size, const char* what) {
    if (c >= 1 && c <= size)
        return c - 1;
    log::warning(std::string("new_scene: colour ") + std::to_string(c) + " has no entry in " +
                 what + " (" + std::to_string(size) + " entries); the authored look stays");
    return -1;
}

}  // namespace cosmetic
