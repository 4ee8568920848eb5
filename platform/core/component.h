// A component: a piece of behaviour or state attached to a scene object.
// Behaviour scripts and the engine's own components (cameras, colliders,
// sound sources, images...) are all components and share one lifecycle.
//
// Lifecycle, as the engine drives it (see docs/ARCHITECTURE.md):
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   each time the component becomes enabled and active
//   Start      once, before its first Update (in the start phase of a frame)
//   Update, LateUpdate   each frame while enabled and active (scripts only)
//   OnDisable  each time it stops being enabled and active, and before destroy
//   OnDestroy  once, when destroyed, if it was ever awake
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/object.h"

namespace sl {

class GameObject;
class Transform;
struct ClassInfo;
class Collider;
class Collider2D;
struct Collision;

class Component : public Object {
public:
    static constexpr bool kIsScript = false;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const ClassInfo& classInfo() const { return *classInfo_; }
    const std::string& className() const;

    // Enabled is the component's own switch, separate from the object's
    // activity. A script that is disabled gets no Update, but its routines
    // keep running (they belong to the object).
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // True once the component has been removed (destroy requested); it gets
    // no further callbacks, though its fields stay readable this frame.
    bool isRemoved() const { return removed_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics notifications. Called on the scripts of both objects of a pair.
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnParticleCollision(GameObject*) {}

    // Pointer events on the object's own collider.
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}

    // What is wrong with the data this component was given, for
    // `squishlab --check` (empty: nothing). Called on loaded, not yet live,
    // components: fields only.
    virtual std::string dataProblem() const { return {}; }

private:
    friend class Engine;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    const ClassInfo* classInfo_ = nullptr;
    bool enabled_ = true;
    bool removed_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;              // OnEnable delivered and OnDisable not yet
    uint64_t scriptSerial_ = 0;          // creation order among live scripts
    size_t updateIndex_ = SIZE_MAX;      // place in the engine's Update list
    size_t lateUpdateIndex_ = SIZE_MAX;  // place in its LateUpdate list
};

}  // namespace sl
