/*
 * Forwards activity, parenting, component and message calls to the engine, and answers position,
 * path and class-name queries from the object's own data.
 */
#include "platform/core/game_object.h"

#include "platform/core/class_info.h"
#include "platform/core/engine.h"

namespace sl {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

void GameObject::setActive(bool active) {
    engine_.setActive(*this, active);
}

void GameObject::onParentChanged(bool wasActive) {
    engine_.onParentChanged(*this, wasActive);
}

// A result of 0 can also mean that the object has no scene or is not in its root list.
int GameObject::rootIndex() const {
    if (transform_.parent())
        return transform_.siblingIndex();
    if (!scene_)
        return 0;
    const auto& roots = scene_->roots;
    for (size_t i = 0; i < roots.size(); ++i) {
        if (roots[i] == this)
            return static_cast<int>(i);
    }
    return 0;
}

std::string GameObject::path() const {
    std::string p = name_;
    // Walks upwards, prepending names: "bar", "Panel/bar", "Canvas/Panel/bar".
    for (const Transform* t = transform_.parent(); t; t = t->parent()) {
        p = t->gameObject().name() + "/" + p;
    }
    return p;
}

Component* GameObject::getComponent(std::string_view className) const {
    for (const auto& c : components_) {
        // Matches the exact class name, so a base class's name does not find a derived component,
        // unlike the typed lookup.
        if (!c->isRemoved() && c->classInfo().name == className)
            return c.get();
    }
    return nullptr;
}

Component* GameObject::addComponent(const ClassInfo& info) {
    return engine_.addComponent(*this, info);
}

int GameObject::sendMessage(std::string_view method, const Value& arg) {
    return engine_.sendMessage(*this, method, arg);
}

int GameObject::sendMessage(std::string_view method) {
    return sendMessage(method, Value{});
}

}  // namespace sl
