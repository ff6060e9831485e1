#include "engine/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Time.h"

namespace zumbrel {
namespace {
Scene* g_current = nullptr;

template <typename F>
void guardedHook(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::debug(c.typeName() + "." + hook + " failed on '" + c.name() + "': " + e.what());
    }
}
} // namespace

Scene* Scene::current() { return g_current; }
void Scene::setCurrent(Scene* scene) { g_current = scene; }

Scene::Scene(std::string name) : name_(std::move(name)) {
    if (!g_current) g_current = this;
}

Scene::~Scene() {
    clear();
    if (g_current == this) g_current = nullptr;
}

GameObject* Scene::createObject(const std::string& name, GameObject* parent) {
    const bool asTemplate = parent && parent->isTemplate();
    auto obj = std::make_shared<GameObject>(name, this, asTemplate);
    GameObject* raw = obj.get();
    if (parent) {
        obj->parent_ = parent;
        parent->children_.push_back(std::move(obj));
        raw->activeInHierarchy_ = !asTemplate && parent->activeInHierarchy_;
    } else {
        roots_.push_back(std::move(obj));
        raw->activeInHierarchy_ = true;
    }
    return raw;
}

GameObject* Scene::createTemplate(const std::string& name) {
    auto obj = std::make_shared<GameObject>(name, this, true);
    GameObject* raw = obj.get();
    templates_.push_back(std::move(obj));
    return raw;
}

GameObject* Scene::findTemplate(const std::string& name) const {
    for (const auto& t : templates_)
        if (t->name() == name && !t->destroyed()) return t.get();
    return nullptr;
}

namespace {
GameObject* findByName(const std::vector<std::shared_ptr<GameObject>>& list, const std::string& name) {
    for (const auto& o : list) {
        if (o->destroyed()) continue;
        if (o->name() == name) return o.get();
        if (GameObject* g = o->findDeep(name)) return g;
    }
    return nullptr;
}
} // namespace

GameObject* Scene::find(const std::string& pathOrName) const {
    if (pathOrName.empty()) return nullptr;
    const size_t slash = pathOrName.find('/');
    const std::string head = pathOrName.substr(0, slash);
    GameObject* start = findByName(roots_, head);
    if (!start || slash == std::string::npos) return start;
    return start->find(pathOrName.substr(slash + 1));
}

std::vector<GameObject*> Scene::findAllByName(const std::string& name) const {
    std::vector<GameObject*> out;
    forEachObject([&](GameObject& o) {
        if (o.name() == name) out.push_back(&o);
    });
    return out;
}

std::vector<GameObject*> Scene::findWithTag(const std::string& tag, bool includeHidden) const {
    std::vector<GameObject*> out;
    forEachObject([&](GameObject& o) {
        if (o.tag() == tag) out.push_back(&o);
    }, includeHidden);
    return out;
}

void Scene::forEachObject(const std::function<void(GameObject&)>& fn, bool includeHidden) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (o.destroyed()) return;
        if (!includeHidden && !o.activeInHierarchy()) return;
        fn(o);
        for (size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i]);
    };
    for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

size_t Scene::objectCount() const {
    size_t n = 0;
    forEachObject([&](GameObject&) { ++n; });
    return n;
}

// --- frame ---

void Scene::fixedPass() {
    const size_t n = fixedRegistry_.size();
    bool pruneNeeded = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = fixedRegistry_[i];
        if (!c || c->noFixedUpdate_) {
            pruneNeeded = true;
            continue;
        }
        if (!c->isActiveAndEnabled()) continue;
        guardedHook(*c, "fixedUpdate", [&] { c->fixedUpdate(); });
        if (c->noFixedUpdate_) pruneNeeded = true;
    }
    if (pruneNeeded)
        fixedRegistry_.erase(std::remove_if(fixedRegistry_.begin(), fixedRegistry_.end(),
                                            [](Component* c) { return c == nullptr || c->noFixedUpdate_; }),
                             fixedRegistry_.end());
}

void Scene::updatePass() {
    const size_t n = registry_.size();
    // Every component that has not started yet starts before any update of this frame.
    for (size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        guardedHook(*c, "start", [&] { c->start(); });
    }
    for (size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        if (!c || c->noUpdate_ || !c->started_ || !c->isActiveAndEnabled()) continue;
        guardedHook(*c, "update", [&] { c->update(); });
    }
}

void Scene::latePass() {
    const size_t n = registry_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        if (!c || c->noLateUpdate_ || !c->started_ || !c->isActiveAndEnabled()) continue;
        guardedHook(*c, "lateUpdate", [&] { c->lateUpdate(); });
    }
}

void Scene::frame(double realFrameSeconds, double realNow) {
    Scene* previous = g_current;
    g_current = this;
    MainThreadQueue::drain();

    const float unscaled = static_cast<float>(std::min<double>(std::max(0.0, realFrameSeconds), Time::maximumDeltaTime));
    Time::unscaledDeltaTime = unscaled;
    Time::deltaTime = unscaled * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += unscaled;
    Time::realtimeSinceStartup = realNow;
    ++Time::frameCount;

    Input::beginFrame();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFrame(*this);

    // Fixed steps follow game time: a slowed clock runs fewer of them. The small tolerance keeps
    // 1/60 s frames from drifting a step late through rounding.
    fixedAccumulator_ += Time::deltaTime;
    const float frameDelta = Time::deltaTime;
    while (Time::fixedDeltaTime > 0 && fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime) {
        const float step = Time::fixedDeltaTime;
        fixedAccumulator_ -= step;
        Time::fixedTime += step;
        Time::inFixedStep = true;
        Time::deltaTime = step;
        fixedPass();
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(*this, step);
        Time::inFixedStep = false;
    }
    Time::deltaTime = frameDelta;

    updatePass();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterUpdate(*this);
    routines_.resumeDue();
    latePass();
    tweens_.advance(Time::deltaTime, Time::unscaledDeltaTime);
    flushDestroys();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render(*this);
    routines_.resumeEndOfFrame();
    flushDestroys();
    if (previous && previous != this) g_current = previous;
}

// --- destruction ---

void Scene::queueDestroy(GameObject* obj) {
    obj->destroyPending_ = true;
    pendingObjects_.push_back(obj->shared_from_this());
}

void Scene::queueDestroy(Component* comp) {
    comp->destroyPending_ = true;
    pendingComponents_.push_back(comp->shared_from_this());
}

void Scene::flushDestroys() {
    // onDestroy handlers may destroy more; keep going until nothing is pending, with a bound so
    // that a handler that re-queues for ever cannot hang the frame.
    for (int round = 0; round < 16 && (!pendingObjects_.empty() || !pendingComponents_.empty()); ++round) {
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();

        std::unordered_set<const Component*> gone;
        std::vector<std::shared_ptr<GameObject>> keepAlive;
        std::vector<std::shared_ptr<Component>> keepComponents;
        for (auto& weakObj : objects) {
            auto obj = weakObj.lock();
            if (!obj || obj->destroyed_) continue;
            std::vector<GameObject*> subtree;
            std::function<void(GameObject*)> collect = [&](GameObject* o) {
                subtree.push_back(o);
                for (const auto& ch : o->children_) collect(ch.get());
            };
            collect(obj.get());
            for (GameObject* o : subtree) {
                for (size_t i = 0; i < o->components_.size(); ++i) {
                    auto c = o->components_[i];
                    c->runDisable();
                    c->stopAllRoutines();
                }
            }
            for (GameObject* o : subtree) {
                for (size_t i = 0; i < o->components_.size(); ++i) {
                    auto c = o->components_[i];
                    c->runDestroy();
                    gone.insert(c.get());
                }
            }
            for (GameObject* o : subtree) {
                for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->objectDestroyed(*this, *o);
                tweens_.killTweensOf(o);
                o->destroyed_ = true;
                o->activeInHierarchy_ = false;
            }
            keepAlive.push_back(obj);
            obj->detachFromParent();
        }
        for (auto& weakComp : comps) {
            auto c = weakComp.lock();
            if (!c || c->destroyed_) continue;
            c->runDisable();
            c->stopAllRoutines();
            c->runDestroy();
            gone.insert(c.get());
            keepComponents.push_back(c);
            if (GameObject* owner = c->owner_) {
                auto& list = owner->components_;
                list.erase(std::remove(list.begin(), list.end(), c), list.end());
            }
        }
        if (!gone.empty()) {
            auto isGone = [&](Component* c) { return c == nullptr || gone.count(c) > 0; };
            registry_.erase(std::remove_if(registry_.begin(), registry_.end(), isGone), registry_.end());
            fixedRegistry_.erase(std::remove_if(fixedRegistry_.begin(), fixedRegistry_.end(), isGone),
                                 fixedRegistry_.end());
        }
        // keepAlive releases the destroyed objects here, after the registry forgot them.
    }
}

void Scene::clear() {
    if (clearing_) return;
    clearing_ = true;
    Scene* previous = g_current;
    g_current = this;
    routines_.stopAll();
    tweens_.killAll();
    for (const auto& r : roots_) GameObject::destroy(r.get());
    flushDestroys();
    for (const auto& t : templates_) t->markDestroyed();
    templates_.clear();
    roots_.clear();
    registry_.clear();
    fixedRegistry_.clear();
    clearing_ = false;
    g_current = previous == this ? this : previous;
}

} // namespace zumbrel
