/*
 * Creates, activates, updates and destroys scene objects and their scripts, one frame at a time
 * through step(). New objects are built detached; goLive then registers them in objects_ and
 * activates them, and awakeAndEnable calls Awake and OnEnable and queues Start. For live objects,
 * destroy() only puts an entry in pendingDestroys_, which processDestroys carries out later in the
 * frame. Callbacks may re-enter the engine, so methods set their flags before a callback and check
 * the state again after it.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/class_info.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_manager.h"

namespace sl {
namespace {

Engine* currentEngine = nullptr;

struct SystemEntry {
    std::type_index type;
    SystemFactory factory;
};

// A function-local static is built on first call, so registerSystem can be used from static
// initializers in other files, whatever order those run in.
std::vector<SystemEntry>& systemFactories() {
    static std::vector<SystemEntry> factories;
    return factories;
}

}  // namespace

bool registerSystem(std::type_index type, SystemFactory factory) {
    systemFactories().push_back({type, std::move(factory)});
    return true;
}

Engine& Engine::current() {
    if (!currentEngine)
        throw ScriptError("no engine is running");
    return *currentEngine;
}

Engine* Engine::currentOrNull() {
    return currentEngine;
}

Engine::Engine(EngineOptions options)
    : fixedStep_(options.fixedStep),
      random_(options.seed),
      routines_(*this),
      invokes_(*this),
      settings_(std::move(options.settings)),
      contentDir_(std::move(options.contentDir)),
      dataDir_(std::move(options.dataDir)),
      prefs_(std::move(options.prefs)),
      services_(std::move(options.services)),
      persistent_(std::make_unique<SceneInfo>()) {
    // Two classes under one data name: which one a scene gets would depend
    // on link order, so the engine does not start.
    ClassRegistry::instance().requireUniqueNames();
    // Set before the systems, resources and scene manager are built, so their constructors can
    // already call Engine::current().
    currentEngine = this;
    persistent_->name = "DontDestroyOnLoad";
    persistent_->persistent = true;
    if (!prefs_) {
        prefs_ =
            dataDir_.empty() ? makeMemoryPreferenceStore() : openSqlitePreferenceStore(dataDir_);
    }
    if (!services_)
        services_ = std::make_unique<RecordingAppServices>();
    time_.fixedDeltaTime = settings_.getFloat("physics.fixed_step", 0.02f);
    resources_ = std::make_unique<Resources>(*this);
    scenes_ = std::make_unique<SceneManager>(*this);
    for (const SystemEntry& entry : systemFactories()) {
        systems_.emplace_back(entry.type, entry.factory(*this));
    }
}

Engine::~Engine() {
    // Teardown without callbacks: routines first (their frames may hold
    // references), then the objects, then the systems that served them.
    routines_.clear();
    for (auto& o : objects_) {
        if (o)
            o->destroyed_ = true;
    }
    objects_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    scenes_.reset();
    resources_.reset();
    systems_.clear();
    // Building a second engine replaces the current one, so an older engine that ends later must
    // not clear the newer one's entry.
    if (currentEngine == this)
        currentEngine = nullptr;
}

EngineSystem* Engine::system(std::type_index type) const {
    for (const auto& [t, s] : systems_) {
        if (t == type)
            return s.get();
    }
    return nullptr;
}

void Engine::forEachSystem(const std::function<void(EngineSystem&)>& fn) {
    for (auto& [t, s] : systems_)
        fn(*s);
}

void Engine::runSystems(FramePhase phase) {
    for (auto& [t, s] : systems_)
        s->onPhase(phase);
}

// --- Creation ---------------------------------------------------------------

std::shared_ptr<GameObject> Engine::newDetachedObject(std::string name) {
    return std::make_shared<GameObject>(*this, std::move(name));
}

std::shared_ptr<Component> Engine::newDetachedComponent(GameObject& object, const ClassInfo& info) {
    if (!info.create)
        return nullptr;
    std::shared_ptr<Component> c = info.create();
    c->owner_ = &object;
    c->classInfo_ = &info;
    object.components_.push_back(c);
    return c;
}

// Parents are registered before their children. Scripts get their script serial here even when
// inactive, so it follows creation, not the moment they are first enabled. objects_ becomes an
// owner of the object.
void Engine::registerLive(GameObject& object, SceneInfo& scene) {
    object.live_ = true;
    object.scene_ = &scene;
    object.serial_ = nextSerial_++;
    object.liveIndex_ = objects_.size();
    objects_.push_back(std::static_pointer_cast<GameObject>(object.shared_from_this()));
    for (auto& c : object.components_) {
        if (c->classInfo_->isScript)
            addUpdatable(*c);
    }
    for (Transform* child : object.transform_.children_)
        registerLive(child->gameObject(), scene);
}

// Works in two passes. Every tree is linked and registered before the first Awake, so callbacks
// find parents, scenes and serials in place. The second pass tests each root's state afresh, since
// a callback of an earlier tree may have changed it.
void Engine::goLive(const std::vector<DetachedTree>& trees, SceneInfo& scene, Transform* parent) {
    for (const DetachedTree& tree : trees) {
        const auto& root = tree.root;
        if (parent) {
            root->transform_.parent_ = parent;
            parent->children_.push_back(&root->transform_);
            root->transform_.markDirty();
        } else {
            scene.roots.push_back(root.get());
        }
        registerLive(*root, scene);
    }
    for (const DetachedTree& tree : trees) {
        const auto& root = tree.root;
        bool parentActive = !parent || parent->gameObject().activeInHierarchy();
        if (parentActive && root->activeSelf_ && !root->isDestroyed())
            activateTree(*root);
    }
}

GameObject* Engine::createObject(std::string name) {
    DetachedTree tree;
    tree.root = newDetachedObject(std::move(name));
    tree.all.push_back(tree.root);
    SceneInfo& scene = active_ ? *active_ : *persistent_;
    goLive({tree}, scene);
    return tree.root.get();
}

// On a live, active object Awake and OnEnable run before this returns, while Start waits for
// runStarts. On a detached object the component is only attached, and goLive brings it up later
// with the rest.
Component* Engine::addComponent(GameObject& object, const ClassInfo& info) {
    if (object.isDestroyed())
        return nullptr;
    std::shared_ptr<Component> c = newDetachedComponent(object, info);
    if (!c) {
        log::error("Cannot add component " + info.name + ": the class cannot be created");
        return nullptr;
    }
    if (object.live_) {
        if (info.isScript)
            addUpdatable(*c);
        if (object.activeInHierarchy_)
            awakeAndEnable(*c);
    }
    return c.get();
}

// Copies in two steps: first all objects and components, noting each original and its copy in map,
// then the fields. A script on A that refers to child B thus finds B's copy in map. tree.all owns
// the copies until goLive, since parents hold children only as raw pointers.
DetachedTree Engine::cloneDetached(const GameObject& original) {
    DetachedTree tree;
    CloneMap map;
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    std::function<std::shared_ptr<GameObject>(const GameObject&)> copyTree =
        [&](const GameObject& src) {
            auto dst = newDetachedObject(src.name_);
            dst->tag_ = src.tag_;
            dst->layer_ = src.layer_;
            dst->activeSelf_ = src.activeSelf_;
            dst->transform_.position_ = src.transform_.position_;
            dst->transform_.rotation_ = src.transform_.rotation_;
            dst->transform_.scale_ = src.transform_.scale_;
            dst->transform_.eulerHint_ = src.transform_.eulerHint_;
            dst->transform_.hasEulerHint_ = src.transform_.hasEulerHint_;
            map[&src] = dst.get();
            pairs.emplace_back(&src, dst.get());
            tree.all.push_back(dst);
            for (const auto& c : src.components_) {
                if (c->removed_)
                    continue;
                std::shared_ptr<Component> copy = newDetachedComponent(*dst, *c->classInfo_);
                if (!copy)
                    continue;
                copy->enabled_ = c->enabled_;
                map[c.get()] = copy.get();
            }
            for (Transform* child : src.transform_.children_) {
                auto childCopy = copyTree(child->gameObject());
                childCopy->transform_.parent_ = &dst->transform_;
                dst->transform_.children_.push_back(&childCopy->transform_);
            }
            return dst;
        };
    tree.root = copyTree(original);
    // Fields are copied once every copy exists, so references can be remapped.
    for (auto [src, dst] : pairs) {
        size_t k = 0;
        for (const auto& c : src->components_) {
            if (c->removed_)
                continue;
            if (k >= dst->components_.size())
                break;
            Component& to = *dst->components_[k++];
            for (const FieldInfo& f : c->classInfo_->fields)
                f.copy(*c, to, map);
        }
    }
    return tree;
}

GameObject* Engine::instantiate(const GameObject& original, Transform* parent) {
    DetachedTree tree = cloneDetached(original);
    // The copy joins its parent's scene, so a parent must already have one. Without a parent it
    // goes to the active scene, or to the persistent one while no scene is active.
    SceneInfo& scene = parent ? *parent->gameObject().scene_ : (active_ ? *active_ : *persistent_);
    if (parent) {
        // Copies made under a parent keep their local pose.
        goLive({tree}, scene, parent);
    } else {
        goLive({tree}, scene);
    }
    return tree.root.get();
}

GameObject* Engine::instantiate(const GameObject& original, Vec3 position, Quat rotation,
                                Transform* parent) {
    DetachedTree tree = cloneDetached(original);
    SceneInfo& scene = parent ? *parent->gameObject().scene_ : (active_ ? *active_ : *persistent_);
    // The arguments are in world space, but the transform stores local values. The conjugate of a
    // unit quaternion is its inverse: under a parent turned 30 degrees about Y, a wanted 90
    // degrees about Y is stored as 60.
    tree.root->transform_.position_ = parent ? parent->inverseTransformPoint(position) : position;
    tree.root->transform_.rotation_ =
        parent ? normalize(conjugate(parent->rotation()) * rotation) : rotation;
    // The hint copied from the original goes with the original's rotation, which was just
    // replaced.
    tree.root->transform_.hasEulerHint_ = false;
    goLive({tree}, scene, parent);
    return tree.root.get();
}

// --- Lookups ------------------------------------------------------------------

static bool matchesPath(const GameObject& o, std::string_view path) {
    // Match from the last name backwards through the parents.
    const Transform* t = &o.transform();
    // For "A/B" the object must be named B and its parent A, whatever lies above A. For "/A/B" the
    // path left after A is empty, so A's own parent is tested too. Running out of parents early
    // ends in a null t and no match.
    while (true) {
        size_t slash = path.rfind('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!t || t->gameObject().name() != last)
            return false;
        if (slash == std::string_view::npos)
            return true;
        path = path.substr(0, slash);
        if (path.empty())
            return t->parent() == nullptr;  // "/A/B": A must be a root
        t = t->parent();
    }
}

// Returns the first match in objects_ order, which is the order of going live. Inactive objects
// are not found, and null slots left by destroyTree are passed over until compactLists drops them.
GameObject* Engine::find(std::string_view nameOrPath) const {
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (const auto& o : objects_) {
        if (!o || o->isDestroyed() || !o->activeInHierarchy_)
            continue;
        if (isPath ? matchesPath(*o, nameOrPath) : o->name_ == nameOrPath)
            return o.get();
    }
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o && !o->isDestroyed() && o->activeInHierarchy_ && o->tag_ == tag)
            return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o && !o->isDestroyed() && o->activeInHierarchy_ && o->tag_ == tag) {
            out.push_back(o.get());
        }
    }
    return out;
}

// --- Calls by name --------------------------------------------------------------

void Engine::reportThrow(Component& c, const char* callback, const std::exception& e) {
    log::error(c.className() + "." + callback + ": " + e.what());
}

// True means the method was found and the component can take calls, not that the call succeeded:
// it is also the answer when a routine is refused because the object is inactive. sendMessage
// counts its handlers by this result.
bool Engine::callMethod(Component& c, std::string_view method, const Value& arg) {
    const MethodInfo* m = c.classInfo().findMethod(method);
    if (!m || c.removed_ || c.isDestroyed())
        return false;
    std::string name(method);
    if (m->isRoutine) {
        GameObject& object = c.gameObject();
        if (!object.activeInHierarchy_) {
            log::warning("Routine " + name + " couldn't be started because the object \"" +
                         object.name() + "\" is inactive");
            return true;
        }
        guarded(c, name.c_str(), [&] { routines_.start(c, m->makeRoutine(c, arg), name); });
    } else {
        guarded(c, name.c_str(), [&] { m->call(c, arg); });
    }
    return true;
}

int Engine::sendMessage(GameObject& target, std::string_view method, const Value& arg) {
    if (target.isDestroyed() || !target.activeInHierarchy_)
        return 0;
    int handled = 0;
    // Index loop: a handler may add components to the object.
    for (size_t i = 0; i < target.components_.size(); ++i) {
        std::shared_ptr<Component> c = target.components_[i];
        if (callMethod(*c, method, arg))
            ++handled;
    }
    return handled;
}

// --- Activity and lifecycle ---------------------------------------------------------

void Engine::awakeAndEnable(Component& c) {
    if (c.removed_ || c.isDestroyed())
        return;
    GameObject& object = c.gameObject();
    // Awake runs even on a disabled component, so callers must make sure the object is active.
    // Each flag is set before its callback, so a callback that leads back here cannot run it
    // twice.
    if (!c.awoken_) {
        c.awoken_ = true;
        guarded(c, "Awake", [&] { c.Awake(); });
    }
    // Awake may have disabled or removed the component or switched its object off, so everything
    // is tested again before OnEnable.
    if (c.enabled_ && !c.removed_ && object.activeInHierarchy_ && !c.live_) {
        c.live_ = true;
        listEnabled(c);
        guarded(c, "OnEnable", [&] { c.OnEnable(); });
        // A component enabled, disabled and enabled again before runStarts would be queued twice
        // without startQueued_. The queue's weak pointers keep nothing alive.
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.push_back(std::static_pointer_cast<Component>(c.shared_from_this()));
        }
    }
}

void Engine::disableComponent(Component& c) {
    if (!c.live_)
        return;
    c.live_ = false;
    removeUpdatable(c);
    guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

// Goes from parent to children: an object's components get Awake and OnEnable before its children
// are activated. The index loop also reaches components added by callbacks.
void Engine::activateTree(GameObject& object) {
    if (object.activeInHierarchy_ || object.isDestroyed())
        return;
    object.activeInHierarchy_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy_)
            return;  // a callback switched it off again
        std::shared_ptr<Component> c = object.components_[i];
        awakeAndEnable(*c);
    }
    // A copy, because callbacks may change the child list. A child moved to another parent
    // meanwhile is skipped by the parent test below.
    std::vector<Transform*> children = object.transform_.children_;
    for (Transform* child : children) {
        if (!object.activeInHierarchy_)
            return;
        GameObject& o = child->gameObject();
        if (o.activeSelf_ && o.transform_.parent_ == &object.transform_)
            activateTree(o);
    }
}

void Engine::deactivateTree(GameObject& object) {
    if (!object.activeInHierarchy_)
        return;
    object.activeInHierarchy_ = false;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        std::shared_ptr<Component> c = object.components_[i];
        disableComponent(*c);
        // Also reached for components already disabled, where disableComponent does nothing:
        // disabling alone leaves routines running, switching the object off ends them. Waiting
        // invokes are not cancelled here, unlike in stopComponent.
        routines_.stopAll(*c);
    }
    std::vector<Transform*> children = object.transform_.children_;
    for (Transform* child : children)
        deactivateTree(child->gameObject());
}

void Engine::setActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active)
        return;
    // The object's own flag changes even under an inactive parent or before going live;
    // activateTree reads it when the parent comes on.
    object.activeSelf_ = active;
    if (!object.live_ || object.isDestroyed())
        return;
    Transform* parent = object.transform_.parent_;
    bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
    if (active && parentActive) {
        activateTree(object);
    } else if (!active) {
        deactivateTree(object);
    }
}

// To be called after parent_ has changed, with wasActive telling the activity before. Scene
// membership is brought up to date first and callbacks run last, so they see the object where it
// now belongs.
void Engine::onParentChanged(GameObject& object, bool wasActive) {
    if (!object.live_)
        return;
    Transform* parent = object.transform_.parent_;
    bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
    bool nowActive = object.activeSelf_ && parentActive;
    // A root of a scene is listed in its scene; a child is not.
    SceneInfo* scene = object.scene_;
    if (scene) {
        auto& roots = scene->roots;
        roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
        if (!parent)
            roots.push_back(&object);
    }
    if (parent && parent->gameObject().scene_ != object.scene_) {
        std::function<void(GameObject&)> move = [&](GameObject& o) {
            o.scene_ = parent->gameObject().scene_;
            for (Transform* c : o.transform_.children_)
                move(c->gameObject());
        };
        move(object);
    }
    if (nowActive && !wasActive)
        activateTree(object);
    if (!nowActive && wasActive)
        deactivateTree(object);
}

void Engine::setEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled)
        return;
    c.enabled_ = enabled;
    GameObject& object = c.gameObject();
    if (!object.live_ || c.removed_)
        return;
    if (enabled && object.activeInHierarchy_) {
        awakeAndEnable(c);
    } else if (!enabled) {
        disableComponent(c);
    }
}

void Engine::runStarts() {
    std::vector<std::weak_ptr<Component>> queue;
    // Swapped out, so a component enabled by some Start is queued for the next frame and does not
    // grow the list being walked.
    queue.swap(startQueue_);
    for (auto& weak : queue) {
        std::shared_ptr<Component> c = weak.lock();
        if (!c)
            continue;
        c->startQueued_ = false;
        if (c->started_ || c->removed_ || c->isDestroyed())
            continue;
        if (!c->live_)
            continue;  // queued again when it is next enabled
        c->started_ = true;
        guarded(*c, "Start", [&] { c->Start(); });
    }
}

// Scripts whose Start has not run are skipped, so one first enabled after this frame's runStarts
// gets neither Update nor LateUpdate until the next frame.
void Engine::runUpdates(ScriptList& list, void (Component::*callback)(), const char* name) {
    list.beginPass();
    const size_t n = list.size();  // scripts added now start next frame
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || c->removed_)
            continue;
        guarded(*c, name, [c, callback] { (c->*callback)(); });
    }
    list.endPass();
}

// --- Destruction ----------------------------------------------------------------

void Engine::destroy(GameObject* object, float delay) {
    if (!object || object->isDestroyed())
        return;
    if (!object->live_) {
        object->destroyed_ = true;
        return;
    }
    object->pendingDestroy_ = true;
    // The due time is on the game clock, which stands still at time scale 0. A negative delay
    // counts as 0: asked for at time 2.0, delay 0.5 is due at 2.5 and delay -1 at 2.0. The weak
    // pointer lets the entry lapse if the object goes sooner.
    pendingDestroys_.push_back(
        {object->weak_from_this(), time_.time + std::max(delay, 0.0f), false});
}

void Engine::stopComponent(Component& c) {
    routines_.stopAll(c);
    invokes_.cancelAll(c);
}

void Engine::destroy(Component* c, float delay) {
    if (!c || c->isDestroyed())
        return;
    // Without a delay the component counts as removed at once, and its routines and invokes stop,
    // but OnDisable and OnDestroy wait for finalizeComponent. With a delay it works on normally
    // until it is due.
    if (delay <= 0 && !c->removed_) {
        c->removed_ = true;
        stopComponent(*c);
    }
    pendingDestroys_.push_back({c->weak_from_this(), time_.time + std::max(delay, 0.0f), true});
}

void Engine::finalizeComponent(Component& c) {
    if (c.isDestroyed())
        return;
    c.removed_ = true;
    stopComponent(c);
    disableComponent(c);
    if (c.awoken_)
        guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    stopComponent(c);  // OnDestroy may have started more
    c.destroyed_ = true;
    auto& list = c.gameObject().components_;
    // Keeps the component alive past the erase, because c is still used by removeUpdatable
    // afterwards.
    std::shared_ptr<Component> hold = std::static_pointer_cast<Component>(c.shared_from_this());
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::shared_ptr<Component>& p) { return p.get() == &c; }),
               list.end());
    removeUpdatable(c);
}

// Runs in stages across the whole tree: OnDisable, then OnDestroy, and only then are the objects
// marked destroyed, so an OnDestroy can still reach the rest of its tree. The shared pointers in
// all keep the objects alive to the end.
void Engine::destroyTree(GameObject& root) {
    if (root.isDestroyed())
        return;
    // Collect first: callbacks below may re-parent or destroy.
    std::vector<std::shared_ptr<GameObject>> all;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        all.push_back(std::static_pointer_cast<GameObject>(o.shared_from_this()));
        for (Transform* c : o.transform_.children_)
            collect(c->gameObject());
    };
    collect(root);
    if (root.activeInHierarchy_)
        deactivateTree(root);
    for (auto& o : all) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            std::shared_ptr<Component> c = o->components_[i];
            c->removed_ = true;
            stopComponent(*c);
            if (c->awoken_ && !c->isDestroyed()) {
                guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
            }
        }
    }
    for (auto& o : all) {
        for (auto& c : o->components_) {
            stopComponent(*c);
            c->destroyed_ = true;
            removeUpdatable(*c);
        }
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
        o->live_ = false;
    }
    root.transform_.detachFromParent();
    if (SceneInfo* scene = root.scene_) {
        auto& roots = scene->roots;
        roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
    }
    // Slots are emptied, not erased, so the liveIndex_ of other objects stays right and loops over
    // objects_ are not disturbed. listsDirty_ asks compactLists to close the gaps.
    for (auto& o : all) {
        if (o->liveIndex_ < objects_.size() && objects_[o->liveIndex_] == o) {
            objects_[o->liveIndex_] = nullptr;
        }
    }
    listsDirty_ = true;
}

// The limit of 100 rounds keeps callbacks that go on requesting destroys from holding up the frame
// for ever; what is left waits for the next call.
void Engine::processDestroys() {
    // Destroy callbacks may ask for more destroys; run until none is due.
    for (int round = 0; round < 100; ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroys_) {
            (p.due <= time_.time + 1e-9 ? due : later).push_back(p);
        }
        if (due.empty())
            break;
        // Replaced before any callback runs, so destroys requested by callbacks join the new list
        // and are looked at in the next round.
        pendingDestroys_ = std::move(later);
        for (auto& p : due) {
            std::shared_ptr<Object> target = p.target.lock();
            if (!target || target->isDestroyed())
                continue;
            if (p.isComponent) {
                finalizeComponent(static_cast<Component&>(*target));
            } else {
                destroyTree(static_cast<GameObject&>(*target));
            }
        }
    }
}

void Engine::unloadSceneObjects(SceneInfo& scene) {
    forEachSystem([&](EngineSystem& s) { s.onSceneUnloading(scene); });
    // A copy, because destroyTree takes each root out of scene.roots.
    std::vector<GameObject*> roots = scene.roots;
    for (GameObject* root : roots) {
        if (root && !root->isDestroyed())
            destroyTree(*root);
    }
    scene.roots.clear();
}

void Engine::dontDestroyOnLoad(GameObject* object) {
    if (!object || object->isDestroyed())
        return;
    // Whole trees move: asked for C in A/B/C, this moves A and all below it, so children stay in
    // the same scene as their parent.
    GameObject& root = object->transform_.root().gameObject();
    if (root.scene_ == persistent_.get())
        return;
    if (root.scene_) {
        auto& roots = root.scene_->roots;
        roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
    }
    persistent_->roots.push_back(&root);
    std::function<void(GameObject&)> move = [&](GameObject& o) {
        o.scene_ = persistent_.get();
        for (Transform* c : o.transform_.children_)
            move(c->gameObject());
    };
    move(root);
}

// The serial is given once and kept, so a script that is disabled and enabled again goes back into
// the update lists with the same serial. 0 means none given yet.
void Engine::addUpdatable(Component& c) {
    if (c.scriptSerial_ == 0)
        c.scriptSerial_ = nextScriptSerial_++;
}

void Engine::listEnabled(Component& c) {
    const ClassInfo& info = *c.classInfo_;
    if (!info.isScript)
        return;
    addUpdatable(c);
    if (info.hasUpdate)
        updaters_.add(c, c.scriptSerial_, c.updateIndex_);
    if (info.hasLateUpdate)
        lateUpdaters_.add(c, c.scriptSerial_, c.lateUpdateIndex_);
}

void Engine::removeUpdatable(Component& c) {
    const ClassInfo& info = *c.classInfo_;
    if (info.hasUpdate)
        updaters_.remove(c, c.updateIndex_);
    if (info.hasLateUpdate)
        lateUpdaters_.remove(c, c.lateUpdateIndex_);
}

void Engine::compactLists() {
    updaters_.compact();
    lateUpdaters_.compact();
    if (!listsDirty_)
        return;
    listsDirty_ = false;
    // Order is kept and indexes are renewed: A, null, C becomes A, C, and C's liveIndex_ goes from
    // 2 to 1. destroyTree relies on that index to find the slot.
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    for (size_t i = 0; i < objects_.size(); ++i)
        objects_[i]->liveIndex_ = i;
}

// --- The frame ------------------------------------------------------------------------

void Engine::step(float dt) {
    if (hasQuit_)
        return;
    time_.frameCount += 1;
    time_.realtimeSinceStartup += dt;
    // Real time advances by the full dt, while game time is capped and scaled: with dt 0.5, a
    // maximum of 0.1 and a time scale of 0.5, unscaledDeltaTime is 0.1 and deltaTime 0.05.
    time_.unscaledDeltaTime = std::min(dt, time_.maximumDeltaTime);
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += time_.unscaledDeltaTime;

    if (frameStats_)
        frameStats_->beginFrame();
    auto endPart = [this](FrameStats::Part part) {
        if (frameStats_)
            frameStats_->endPart(part);
    };
    runPosted();
    runSystems(FramePhase::Input);
    runStarts();
    runUpdates(updaters_, &Component::Update, "Update");
    invokes_.runDue();
    routines_.resumeDue();
    endPart(FrameStats::Update);
    runSystems(FramePhase::Tweens);
    endPart(FrameStats::Tweens);
    runUpdates(lateUpdaters_, &Component::LateUpdate, "LateUpdate");
    endPart(FrameStats::Update);
    runSystems(FramePhase::Physics);
    endPart(FrameStats::Physics);
    processDestroys();
    // Quitting takes effect after this frame's destroys but before any scene load or rendering,
    // and later steps return at once.
    if (quitRequested_) {
        hasQuit_ = true;
        log::info("Quit");
        if (frameStats_)
            frameStats_->endFrame();
        return;
    }
    scenes_->applyPendingLoad();
    // Runs again for destroys requested during the scene load, so those objects are gone before
    // rendering.
    processDestroys();
    compactLists();
    endPart(FrameStats::Update);
    runSystems(FramePhase::Render);
    endPart(FrameStats::Render);
    if (frameStats_)
        frameStats_->endFrame();
}

void Engine::postToMainThread(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(work));
}

void Engine::runPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        // Swapped out under the lock and run without it, so work that posts more does not
        // deadlock; what it posts runs in the next step.
        work.swap(posted_);
    }
    for (auto& w : work) {
        try {
            w();
        } catch (const std::exception& e) {
            log::error(std::string("Main-thread callback: ") + e.what());
        }
    }
}

void Engine::runFrames(int frames) {
    for (int i = 0; i < frames && !hasQuit_; ++i)
        step(fixedStep_);
}

void Engine::runSeconds(double seconds) {
    // Rounded to the nearest whole frame: with a step of 0.03, 0.05 seconds is about 1.67 frames
    // and runs 2. Quitting ends the run early.
    int frames = static_cast<int>(std::llround(seconds / fixedStep_));
    runFrames(frames);
}

}  // namespace sl
