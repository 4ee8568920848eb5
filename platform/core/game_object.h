// A scene object: name, tag, layer, activity, a transform and components.
//
// activeSelf is the object's own switch; activeInHierarchy is true when it
// and all its ancestors are active. Only objects active in the hierarchy run
// their scripts, are found by name and receive messages.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace sl {

class Engine;
struct SceneInfo;

class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return engine_; }
    SceneInfo* scene() const { return scene_; }
    // Position among its scene's roots (or among its parent's children).
    int rootIndex() const;
    // The path of names from the scene root, "Canvas/Panel/bar".
    std::string path() const;

    // Components by type: the first whose class is T or derives from it.
    // Removed components are skipped.
    template <class T>
    T* getComponent() const;
    template <class T>
    void getComponents(std::vector<T*>& out) const;
    // Searches this object, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // Searches this object, then its ancestors.
    template <class T>
    T* getComponentInParent() const;
    Component* getComponent(std::string_view className) const;

    // Adds a component now. If the object is active it is awoken and enabled
    // at once; Start follows in the next start phase.
    template <class T>
    T* addComponent();
    Component* addComponent(const ClassInfo& info);

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Sends a message to every script on this object that has a handler of
    // that name. Returns how many handlers ran.
    int sendMessage(std::string_view method, const struct Value& arg);
    int sendMessage(std::string_view method);

private:
    friend class Engine;
    friend class Transform;
    void onParentChanged(bool wasActiveInHierarchy);
    template <class T>
    T* findOwn() const {
        for (const auto& c : components_) {
            if (c->isRemoved())
                continue;
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set by the engine when the object goes live
    bool live_ = false;               // part of a running scene (not a template)
    bool pendingDestroy_ = false;
    uint64_t serial_ = 0;          // creation order, the order of lookups by name
    size_t liveIndex_ = SIZE_MAX;  // place in the engine's list of live objects
    SceneInfo* scene_ = nullptr;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* GameObject::getComponent() const {
    return findOwn<T>();
}

template <class T>
void GameObject::getComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (c->isRemoved())
            continue;
        if (auto* t = dynamic_cast<T*>(c.get()))
            out.push_back(t);
    }
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && live_)
        return nullptr;
    if (T* t = findOwn<T>())
        return t;
    for (Transform* child : transform_.children()) {
        if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive))
            return t;
    }
    return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && live_)
        return;
    getComponents<T>(out);
    for (Transform* child : transform_.children()) {
        child->gameObject().getComponentsInChildren<T>(out, includeInactive);
    }
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* c = t->gameObject().findOwn<T>())
            return c;
    }
    return nullptr;
}

}  // namespace sl
