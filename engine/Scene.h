#pragma once
// A scene: the live objects, the templates kept beside them, and the frame that drives them.
//
// One frame, in this order:
//   1. work posted from worker threads runs (MainThreadQueue), then input is sampled
//      (Input::beginFrame, then SceneSystem::beginFrame);
//   2. fixed steps run while the accumulated game time allows; each step is fixedUpdate of
//      every active component, then each system's physics step and contact dispatch;
//   3. start (once, for components that have not started) and update;
//   4. timed routines resume;
//   5. lateUpdate;
//   6. tweens advance;
//   7. pending destroys happen;
//   8. the frame is drawn (SceneSystem::render), then end-of-frame routines resume.
//
// Systems (physics, rendering, input, UI) plug in as SceneSystem so that the core knows none
// of them.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace zumbrel {

class Component;
class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void beginFrame(Scene&) {}
    // After the fixedUpdate pass of one fixed step.
    virtual void fixedStep(Scene&, float /*dt*/) {}
    virtual void afterUpdate(Scene&) {}
    virtual void render(Scene&) {}
    virtual void objectDestroyed(Scene&, GameObject&) {}
};

class Scene {
public:
    explicit Scene(std::string name = "scene");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    // Objects.
    GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
    // A template lives beside the scene: never updated, drawn or found by scene lookups.
    GameObject* createTemplate(const std::string& name);
    GameObject* findTemplate(const std::string& name) const;
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    // A unique name anywhere in the live scene (hidden objects included), or a path whose
    // first element is such a name ("menu/start"). Null when nothing matches.
    GameObject* find(const std::string& pathOrName) const;
    std::vector<GameObject*> findAllByName(const std::string& name) const;
    std::vector<GameObject*> findWithTag(const std::string& tag, bool includeHidden = false) const;
    template <typename T>
    T* findComponent(bool includeHidden = true) const {
        for (const auto& r : roots_)
            if (T* t = r->getComponentInChildren<T>(includeHidden)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> findComponents(bool includeHidden = true) const {
        std::vector<T*> out;
        for (const auto& r : roots_) {
            auto part = r->getComponentsInChildren<T>(includeHidden);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    // The live components of type T in hierarchy order (depth first, then the object's component
    // order), hidden and disabled ones included; with `outermost`, only those with no T on an
    // object above theirs. The scene starts keeping this list at the first ask (one walk of the
    // scene), notes every T as it is created or destroyed from then on, and works the order out
    // again only after the hierarchy moved (a T added or removed, an object given another
    // parent): an ask costs O(number of T), not a walk of the scene. Whether each one is shown
    // right now is the caller's to check. Valid until the next change of the scene.
    template <typename T>
    const std::vector<Component*>& componentsInOrder(bool outermost = false) const {
        return kept(std::type_index(typeid(T)), outermost,
                    [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    }

    // Every live object, depth first.
    void forEachObject(const std::function<void(GameObject&)>& fn, bool includeHidden = true) const;
    size_t objectCount() const;

    // Systems.
    template <typename T>
    T* addSystem(std::shared_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(system);
        systemByType_[std::type_index(typeid(T))] = raw;
        return raw;
    }
    template <typename T>
    T* system() const {
        auto it = systemByType_.find(std::type_index(typeid(T)));
        return it == systemByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    RoutineScheduler& routines() { return routines_; }
    TweenManager& tweens() { return tweens_; }

    // Runs one frame for `realFrameSeconds` of real time elapsed since the previous one, with
    // `realNow` the real clock's reading (for real-time waits).
    void frame(double realFrameSeconds, double realNow);
    // Destroys now everything whose destroy is pending (the end-of-frame step on its own).
    void flushDestroys();
    // Destroys every object; the scene ends.
    void clear();

    // Which per-frame lists a component is in right now (a shown, enabled component whose class
    // overrides the hook; "starting" = shown and not yet started). For tests and benches.
    struct PassMembership {
        bool starting = false;
        bool update = false;
        bool fixedUpdate = false;
        bool lateUpdate = false;
    };
    PassMembership passesOf(const Component& c) const;
    // How many components each per-frame list holds.
    struct PassSizes {
        size_t starting = 0, update = 0, fixedUpdate = 0, lateUpdate = 0;
    };
    PassSizes passSizes() const;

    // The scene that is currently running its frame (or was last made current).
    static Scene* current();
    static void setCurrent(Scene* scene);

private:
    friend class GameObject;
    friend class Component;

    // The components a pass visits, in creation order. `version` changes whenever the list does,
    // so that a pass can find its place again after a hook showed or hid something.
    struct PassList {
        std::vector<Component*> items;
        uint64_t version = 0;
        void add(Component* c);
        void remove(const Component* c);
        bool contains(const Component* c) const;
    };
    template <typename Visit>
    static void walk(PassList& list, uint64_t limit, Visit&& visit);

    // One type's list for componentsInOrder.
    struct Kept {
        explicit Kept(std::type_index t) : type(t) {}
        std::type_index type;
        bool outermost = false;
        bool (*matches)(const Component*) = nullptr;
        std::vector<Component*> members; // in no particular order
        std::vector<Component*> ordered;  // members in hierarchy order, as of `orderedAt`
        uint64_t orderedAt = 0;
    };
    const std::vector<Component*>& kept(std::type_index type, bool outermost, bool (*matches)(const Component*)) const;
    void order(Kept& k) const;
    // Something that can change the order (or nesting) of kept components happened.
    void hierarchyMoved() { ++hierarchyVersion_; }

    void registerComponent(Component* c);
    // Called as a component's onEnable / onDisable is delivered: it joins or leaves the lists.
    void componentShown(Component* c);
    void componentHidden(Component* c);
    void queueDestroy(GameObject* obj);
    void queueDestroy(Component* comp);
    void fixedPass();
    void updatePass();
    void latePass();

    std::string name_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::shared_ptr<GameObject>> templates_;
    // Only shown, enabled components are listed, so hidden panels and pooled objects cost
    // nothing per frame; and only for the hooks their class overrides.
    uint64_t nextOrder_ = 1;
    PassList starting_; // shown and not yet started
    PassList updating_;
    PassList fixedUpdating_;
    PassList lateUpdating_;
    std::vector<std::weak_ptr<GameObject>> pendingObjects_;
    std::vector<std::weak_ptr<Component>> pendingComponents_;
    std::vector<std::shared_ptr<SceneSystem>> systems_;
    std::unordered_map<std::type_index, SceneSystem*> systemByType_;
    RoutineScheduler routines_;
    TweenManager tweens_;
    mutable std::vector<std::unique_ptr<Kept>> kept_;
    uint64_t hierarchyVersion_ = 1;
    double fixedAccumulator_ = 0;
    bool clearing_ = false;
};

} // namespace zumbrel
