// Small scripts that record what the engine does to them, for the core
// tests. Every call lands in one journal as "name.Callback".
#pragma once

#include <string>
#include <vector>

#include "platform/script.h"

namespace sl::test {

std::vector<std::string>& journal();
void note(const std::string& entry);

// Records its lifecycle; has operations of every argument kind.
class Probe : public Script {
public:
    static void describe(ClassBuilder<Probe>& c);

    std::string label;
    Ref<GameObject> target;
    Ref<Probe> buddy;
    List<Ref<GameObject>> items;
    int counter = 0;
    float speed = 1;
    bool flag = false;
    Vec3 offset{};
    Color tint{};

    void Awake() override { note(name() + ".Awake"); }
    void OnEnable() override { note(name() + ".OnEnable"); }
    void Start() override { note(name() + ".Start"); }
    void Update() override {
        if (logUpdates)
            note(name() + ".Update");
    }
    void OnDisable() override { note(name() + ".OnDisable"); }
    void OnDestroy() override { note(name() + ".OnDestroy"); }

    void ping() { note(name() + ".ping"); }
    void takeText(std::string s) { note(name() + ".text:" + s); }
    void takeInt(int i) { note(name() + ".int:" + std::to_string(i)); }
    void takeFloat(float f) { note(name() + ".float:" + std::to_string(f)); }
    void takeBool(bool b) { note(name() + ".bool:" + (b ? "true" : "false")); }
    void takeObject(GameObject* o) { note(name() + ".object:" + (o ? o->name() : "none")); }
    void tick() { ++counter; }
    void touchMissing() { note("touched " + target->name()); }
    void readItem(int i) { note("item " + items[i]->name()); }
    Routine countdown(int n);
    Routine waiter();

    bool logUpdates = false;
    std::string name() const { return label.empty() ? gameObject().name() : label; }
};

}  // namespace sl::test
