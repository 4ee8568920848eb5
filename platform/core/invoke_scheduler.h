// Delayed and repeating calls of a component's operations by name.
//
// A call is due at a time of game time; in the delayed-call phase every due
// call runs, and a repeating call that fell behind (a long frame) runs once
// for each interval that passed, checking between runs that it was not
// cancelled or its component removed. Several calls may share a name;
// cancelling by name cancels them all. Disabling or deactivating does not
// cancel them; removing the component does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sl {

class Component;
class Engine;

class InvokeScheduler {
public:
    explicit InvokeScheduler(Engine& engine) : engine_(engine) {}

    void invoke(Component& owner, std::string_view method, float delay);
    void invokeRepeating(Component& owner, std::string_view method, float delay, float interval);
    void cancel(const Component& owner, std::string_view method);
    void cancelAll(const Component& owner);
    bool isInvoking(const Component& owner, std::string_view method) const;
    bool isInvoking(const Component& owner) const;
    // Calls still to run: not cancelled, their component not removed.
    int pendingCount() const;

    // The delayed-call phase.
    void runDue();

private:
    struct Call {
        Component* owner;
        std::string method;
        double due;
        float interval;  // < 0: runs once
        bool cancelled = false;
    };
    void add(Component& owner, std::string_view method, float delay, float interval);

    Engine& engine_;
    std::vector<Call> calls_;
};

}  // namespace sl
