// The base of every behaviour script. A script is a component that gets
// Update and LateUpdate, and can run routines and delayed calls of its own
// operations by name.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/value.h"

namespace sl {

class Script : public Component {
public:
    static constexpr bool kIsScript = true;

    // Routines. Starting one on an inactive object logs a warning and does
    // nothing, since it could never be resumed.
    RoutineHandle startRoutine(Routine routine);
    // Starts a routine declared in describe() by its literal name.
    RoutineHandle startRoutine(std::string_view name, const Value& arg = {});
    void stopRoutine(std::string_view name);  // every instance of that name
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // Delayed and repeating calls of operations declared in describe().
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float interval);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;
    bool isInvoking() const;

    template <class T>
    T* getComponent() const {
        return gameObject().getComponent<T>();
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        return gameObject().getComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        return gameObject().getComponentInParent<T>();
    }
};

}  // namespace sl
