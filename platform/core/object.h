// Base of everything the engine owns (scene objects, components), and the
// safe reference that scripts keep to them.
//
// The engine owns objects through shared pointers; a Ref holds a weak one. A
// Ref reads as absent once its target has been destroyed (at the end of the
// frame of the destroy call, or by a scene unload), so nothing ever dangles.
// Dereferencing an absent Ref throws MissingReference, which the engine
// catches at the edge of every script callback: the error is logged with the
// script and operation, and only that callback ends.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace sl {

// A checked access inside a script callback failed (missing object, index
// out of range). Thrown only by engine helpers; caught by the engine.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MissingReference : public ScriptError {
public:
    using ScriptError::ScriptError;
};

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Destroyed objects keep their memory while anything still holds them,
    // but every Ref to them reads as absent.
    bool isDestroyed() const { return destroyed_; }
    uint64_t instanceId() const { return instanceId_; }

protected:
    friend class Engine;
    bool destroyed_ = false;

private:
    uint64_t instanceId_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { reset(other.get()); }

    void reset(T* target = nullptr) {
        ptr_ = target;
        if (target) {
            weak_ = static_cast<const Object*>(target)->weak_from_this();
        } else {
            weak_.reset();
        }
    }

    // The target, or nullptr once it has been destroyed.
    T* get() const {
        if (!ptr_ || weak_.expired() || static_cast<const Object*>(ptr_)->isDestroyed()) {
            return nullptr;
        }
        return ptr_;
    }
    // The target, throwing MissingReference when it is absent.
    T& checked() const {
        T* p = get();
        if (!p)
            throw MissingReference("reference to a missing object");
        return *p;
    }
    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const Object> weak_;
};

}  // namespace sl
