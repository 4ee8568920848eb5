// The engine: owns every live scene object, drives the lifecycle and runs
// the frame. One engine exists at a time (tests create and drop their own);
// scripts reach it through the plain functions of platform/script.h.
//
// Frame order (docs/ARCHITECTURE.md explains each step):
//   input -> Start of new components -> Update -> delayed and repeating calls
//   -> routines -> tweens -> LateUpdate -> physics -> deferred destroys
//   -> deferred scene load or quit -> render
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/app/app_services.h"
#include "platform/app/settings.h"
#include "platform/core/frame_stats.h"
#include "platform/core/frame_time.h"
#include "platform/core/game_object.h"
#include "platform/core/invoke_scheduler.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/core/script_list.h"
#include "platform/core/value.h"

namespace sl {

class PreferenceStore;
class SceneManager;
class Resources;

// A loaded scene, or the scene of objects that survive scene loads.
struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    bool persistent = false;
    std::vector<GameObject*> roots;  // in order
};

// A tree of objects that is not live: being built from data, copied, or a
// stored resource's template. `all` owns every object of the tree.
struct DetachedTree {
    std::shared_ptr<GameObject> root;
    std::vector<std::shared_ptr<GameObject>> all;
};

enum class FramePhase { Input, Tweens, Physics, Render };

// A subsystem that takes part in the frame (input, tweens, physics, audio,
// render). Systems register a factory once; every engine creates its own.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void onPhase(FramePhase) {}
    virtual void onSceneUnloading(SceneInfo&) {}
};
using SystemFactory = std::function<std::unique_ptr<EngineSystem>(class Engine&)>;
bool registerSystem(std::type_index type, SystemFactory factory);

struct EngineOptions {
    std::filesystem::path contentDir;  // holds scenes/ and resources/
    std::filesystem::path dataDir;     // the persistent data folder
    uint64_t seed = 1;
    float fixedStep = 1.0f / 60.0f;
    std::unique_ptr<PreferenceStore> prefs;  // default: SQLite in dataDir
    std::unique_ptr<AppServices> services;   // default: recording
    Settings settings;
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    // --- Objects -------------------------------------------------------
    // A new live, active root object in the active scene.
    GameObject* createObject(std::string name);
    // A copy of an object with its children and components, as a root of the
    // active scene or under parent. References inside the copied tree point
    // to the copies.
    GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    // Destroys at the end of the frame (or after delay seconds of game time).
    // Idempotent; children go with their parent.
    void destroy(GameObject* object, float delay = 0);
    // Removes a component: at once it gets no more callbacks and its calls
    // and routines stop; OnDisable and OnDestroy follow at the end of the frame.
    void destroy(Component* component, float delay = 0);
    void dontDestroyOnLoad(GameObject* object);

    // First object active in the hierarchy with that name, in creation order
    // over all loaded scenes and persistent objects. "A/B" matches an object
    // named B whose parent is named A.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const;
    template <class T>
    std::vector<T*> findObjectsOfType() const;
    const std::vector<std::shared_ptr<GameObject>>& liveObjects() const { return objects_; }

    // --- Calls by name ----------------------------------------------------
    // Calls a registered operation (or starts a registered routine) of one
    // component. Returns false when it has no such operation.
    bool callMethod(Component& component, std::string_view method, const Value& arg);
    int sendMessage(GameObject& target, std::string_view method, const Value& arg);

    // --- Frame ------------------------------------------------------------
    // One frame of dt real seconds; headless runs pass the fixed step.
    void step(float dt);
    void step() { step(fixedStep_); }
    void runFrames(int frames);
    void runSeconds(double seconds);
    float fixedStep() const { return fixedStep_; }
    void setFixedStep(float dt) { fixedStep_ = dt; }
    // Queues work from any thread (an SDK callback, a download) to run on the
    // main thread at the start of the next frame, before input.
    void postToMainThread(std::function<void()> work);
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool hasQuit() const { return hasQuit_; }

    FrameTime& time() { return time_; }
    const FrameTime& time() const { return time_; }
    RandomSource& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }
    SceneManager& scenes() { return *scenes_; }
    Resources& resources() { return *resources_; }
    PreferenceStore& prefs() { return *prefs_; }
    AppServices& services() { return *services_; }
    // Times every frame into stats while set (squishlab --stats); null: off.
    void setFrameStats(FrameStats* stats) { frameStats_ = stats; }
    Settings& settings() { return settings_; }
    const std::filesystem::path& contentDir() const { return contentDir_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    template <class S>
    S* system() const;
    EngineSystem* system(std::type_index type) const;

    // --- Used by the scene layer ------------------------------------------
    // A new object that is not live yet (being built from data or copied).
    std::shared_ptr<GameObject> newDetachedObject(std::string name);
    std::shared_ptr<Component> newDetachedComponent(GameObject& object, const ClassInfo& info);
    // Puts built trees into a scene (or under parent) and runs Awake and
    // OnEnable in order.
    void goLive(const std::vector<DetachedTree>& trees, SceneInfo& scene,
                Transform* parent = nullptr);
    // Copies a tree without making it live.
    DetachedTree cloneDetached(const GameObject& original);
    SceneInfo& persistentScene() { return *persistent_; }
    SceneInfo* activeScene() const { return active_; }
    void setActiveScene(SceneInfo* scene) { active_ = scene; }
    // Destroys every object of a scene now (OnDisable, OnDestroy).
    void unloadSceneObjects(SceneInfo& scene);
    void forEachSystem(const std::function<void(EngineSystem&)>& fn);

    // --- Used by GameObject and Component -----------------------------------
    void setActive(GameObject& object, bool active);
    void setEnabled(Component& component, bool enabled);
    void onParentChanged(GameObject& object, bool wasActiveInHierarchy);
    Component* addComponent(GameObject& object, const ClassInfo& info);
    // Runs fn as the named callback of a component; a ScriptError (missing
    // object, bad index) is logged with the class and callback names.
    // Runs one callback of a script, logging what it throws: a faulty script
    // never stops the frame. A template, so no std::function is made per call.
    template <class F>
    void guarded(Component& component, const char* callback, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            reportThrow(component, callback, e);
        }
    }
    static void reportThrow(Component& component, const char* callback, const std::exception& e);

private:
    void activateTree(GameObject& object);
    void deactivateTree(GameObject& object);
    void awakeAndEnable(Component& c);
    void disableComponent(Component& c);
    void runStarts();
    void runUpdates(ScriptList& list, void (Component::*callback)(), const char* name);
    void processDestroys();
    void destroyTree(GameObject& object);
    void finalizeComponent(Component& c);
    void stopComponent(Component& c);
    void registerLive(GameObject& object, SceneInfo& scene);
    void compactLists();
    void addUpdatable(Component& c);
    void listEnabled(Component& c);
    void removeUpdatable(Component& c);
    void runSystems(FramePhase phase);
    void runPosted();

    float fixedStep_;
    FrameTime time_;
    RandomSource random_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    Settings settings_;
    std::filesystem::path contentDir_;
    std::filesystem::path dataDir_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<AppServices> services_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;

    std::vector<std::shared_ptr<GameObject>> objects_;  // live, in creation order
    // Enabled scripts overriding Update / LateUpdate, in creation order.
    FrameStats* frameStats_ = nullptr;
    ScriptList updaters_;
    ScriptList lateUpdaters_;
    uint64_t nextScriptSerial_ = 1;
    std::vector<std::weak_ptr<Component>> startQueue_;
    struct PendingDestroy {
        std::weak_ptr<Object> target;
        double due;
        bool isComponent;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::unique_ptr<SceneInfo> persistent_;
    SceneInfo* active_ = nullptr;
    uint64_t nextSerial_ = 1;
    bool listsDirty_ = false;
    bool quitRequested_ = false;
    bool hasQuit_ = false;
};

template <class T>
T* Engine::findObjectOfType() const {
    for (const auto& o : objects_) {
        if (!o || !o->activeInHierarchy())
            continue;
        if (T* t = o->getComponent<T>())
            return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (!o || !o->activeInHierarchy())
            continue;
        o->getComponents<T>(out);
    }
    return out;
}

template <class S>
S* Engine::system() const {
    return static_cast<S*>(system(typeid(S)));
}

template <class T>
T* GameObject::addComponent() {
    return static_cast<T*>(engine_.addComponent(*this, classInfoOf<T>()));
}

}  // namespace sl
