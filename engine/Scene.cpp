/*
 * Owns the live object tree and the templates beside it, and drives both the per-frame hooks and
 * the destruction of what it holds. Showing a component puts it into sorted pass lists, hiding it
 * takes it out, and frame() walks those lists for the fixed, start, update and late passes.
 * Destruction is split in two: queueDestroy only marks and records, and flushDestroys later runs
 * the handlers and drops the raw pointers held by the pass lists and kept lists before the memory
 * goes. Kept lists are sorted lazily, by comparing a stored stamp with hierarchyVersion_. Creation
 * order, held in order_, is the sort key of the pass lists and the cutoff that keeps newcomers out
 * of a running pass.
 */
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
// Not owned. The first scene constructed while this is null claims it, and frame() and clear()
// point it at their own scene while they work.
Scene* g_current = nullptr;
} // namespace

Scene* Scene::current() { return g_current; }
void Scene::setCurrent(Scene* scene) { g_current = scene; }

Scene::Scene(std::string name) : name_(std::move(name)) {
    if (!g_current) g_current = this;
}

Scene::~Scene() {
    // Must come before the null check: clear() makes this scene current for the handlers it runs
    // and then puts the previous value back, which may be this scene.
    clear();
    if (g_current == this) g_current = nullptr;
}

GameObject* Scene::createObject(const std::string& name, GameObject* parent) {
    // Anything created under a template is a template too, and it stays inactive in the hierarchy
    // whatever its parent's state is.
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
// Depth first, with an object tested before its descendants and one root's whole subtree before
// the next root, so with duplicate names the earliest in that order wins. A destroyed root is
// skipped together with everything below it.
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
    // Without a slash, the npos length makes head the whole string. For "menu/start" slash is 4,
    // so head is "menu" and the rest, "start", is resolved from the object found. Only the first
    // match for head is tried; there is no fallback to another object of the same name.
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
    // A destroyed object, or a hidden one when hidden objects are excluded, cuts off its whole
    // subtree. The loops go by index and read the size again at each turn, so fn may append roots
    // or children without invalidating an iterator, and those are visited in the same walk.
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

void Scene::PassList::add(Component* c) {
    // Items stay sorted by order_, which is what lets add, remove and contains use binary search.
    // Adding a listed component changes neither the list nor version, so a walk in progress need
    // not look for its place again.
    auto at = std::lower_bound(items.begin(), items.end(), c->order_,
                               [](const Component* a, uint64_t order) { return a->order_ < order; });
    if (at != items.end() && *at == c) return;
    items.insert(at, c);
    ++version;
}

void Scene::PassList::remove(const Component* c) {
    auto at = std::lower_bound(items.begin(), items.end(), c->order_,
                               [](const Component* a, uint64_t order) { return a->order_ < order; });
    // The search only finds where this order_ would sit, so the pointer comparison decides whether
    // the component is really listed. Removing an absent one does nothing, which componentHidden
    // relies on.
    if (at == items.end() || *at != c) return;
    items.erase(at);
    ++version;
}

bool Scene::PassList::contains(const Component* c) const {
    auto at = std::lower_bound(items.begin(), items.end(), c->order_,
                               [](const Component* a, uint64_t order) { return a->order_ < order; });
    return at != items.end() && *at == c;
}

// Visits the listed components created before `limit` in creation order. A hook may show, hide,
// create or destroy components while the walk goes on: the walk then carries on after the last
// one it visited, so it behaves as a walk over every component checking each as it comes.
template <typename Visit>
void Scene::walk(PassList& list, uint64_t limit, Visit&& visit) {
    size_t i = 0;
    while (i < list.items.size()) {
        Component* c = list.items[i];
        // Copied before the visit so that the walk can find its place afterwards without reading
        // c, which the hook may have taken off the list.
        const uint64_t order = c->order_;
        if (order >= limit) break;
        const uint64_t version = list.version;
        visit(c);
        if (list.version == version) {
            ++i;
        } else {
            // With orders 3, 5, 8 and a hook on 5 that hides 3, the list becomes 5, 8. The first
            // order above 5 is now at index 1, so 8 is visited next; a plain increment would give
            // index 2 and skip it.
            i = static_cast<size_t>(std::upper_bound(list.items.begin(), list.items.end(), order,
                                                     [](uint64_t o, const Component* a) { return o < a->order_; }) -
                                    list.items.begin());
        }
    }
}

void Scene::registerComponent(Component* c) {
    // The counter starts at 1, so an order_ of 0 marks a component that was never registered, and
    // componentShown ignores those.
    c->order_ = nextOrder_++;
    c->hooks_ = c->frameHooks();
    // The match is a dynamic_cast, so c must be fully constructed by now; during a base
    // constructor its derived type would not be seen yet.
    for (const auto& k : kept_)
        if (k->matches(c)) {
            k->members.push_back(c);
            hierarchyMoved();
        }
}

// --- kept lists ---

const std::vector<Component*>& Scene::kept(std::type_index type, bool outermost,
                                           bool (*matches)(const Component*)) const {
    // The same type asked for with and without outermost gives two separate lists, each with its
    // own members and stamp.
    for (const auto& k : kept_)
        if (k->type == type && k->outermost == outermost) {
            if (k->orderedAt != hierarchyVersion_) order(*k);
            return k->ordered;
        }
    auto k = std::make_unique<Kept>(type);
    k->outermost = outermost;
    k->matches = matches;
    forEachObject([&](GameObject& o) {
        for (const auto& c : o.components_)
            if (matches(c.get())) k->members.push_back(c.get());
    });
    order(*k);
    // Each Kept sits behind a unique_ptr, so references handed out earlier to an ordered list
    // survive the growth of kept_.
    kept_.push_back(std::move(k));
    return kept_.back()->ordered;
}

void Scene::order(Kept& k) const {
    // Each member's place: its top object's index among the scene's roots, each index among
    // siblings on the way down, then its index among the object's components. Comparing these
    // gives the depth-first order without visiting the rest of the scene.
    std::unordered_set<const GameObject*> holders;
    // Holders are the objects that carry a member. The climb below tests only the parents above a
    // member's own object, so two members on one object do not hide each other.
    if (k.outermost)
        for (const Component* c : k.members) holders.insert(c->owner_);
    std::vector<std::pair<std::vector<uint32_t>, Component*>> placed;
    placed.reserve(k.members.size());
    for (Component* c : k.members) {
        const GameObject* obj = c->owner_;
        if (!obj || obj->destroyed_) continue;
        bool nested = false;
        std::vector<uint32_t> key;
        const auto& comps = obj->components_;
        key.push_back(static_cast<uint32_t>(
            std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == c; }) - comps.begin()));
        const GameObject* o = obj;
        for (; o->parent_; o = o->parent_) {
            if (k.outermost && holders.count(o->parent_)) nested = true;
            key.push_back(static_cast<uint32_t>(o->siblingIndex()));
        }
        if (nested) continue;
        // Only what hangs from the scene's roots is live (not an object under a template).
        auto top = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == o; });
        if (top == roots_.end()) continue;
        key.push_back(static_cast<uint32_t>(top - roots_.begin()));
        std::reverse(key.begin(), key.end());
        placed.emplace_back(std::move(key), c);
    }
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    k.ordered.clear();
    for (auto& p : placed) k.ordered.push_back(p.second);
    k.orderedAt = hierarchyVersion_;
}

void Scene::componentShown(Component* c) {
    if (c->order_ == 0) return; // not one of this scene's live components
    // Showing a component again after it has started does not list it here, so start runs once
    // however often it is hidden and shown.
    if (!c->started_) starting_.add(c);
    if (c->hooks_.update) updating_.add(c);
    if (c->hooks_.fixedUpdate) fixedUpdating_.add(c);
    if (c->hooks_.lateUpdate) lateUpdating_.add(c);
}

void Scene::componentHidden(Component* c) {
    starting_.remove(c);
    updating_.remove(c);
    fixedUpdating_.remove(c);
    lateUpdating_.remove(c);
}

Scene::PassMembership Scene::passesOf(const Component& c) const {
    return {.starting = starting_.contains(&c),
            .update = updating_.contains(&c),
            .fixedUpdate = fixedUpdating_.contains(&c),
            .lateUpdate = lateUpdating_.contains(&c)};
}

Scene::PassSizes Scene::passSizes() const {
    return {starting_.items.size(), updating_.items.size(), fixedUpdating_.items.size(), lateUpdating_.items.size()};
}

void Scene::fixedPass() {
    // There is no started_ test here, unlike in the update and late passes. Fixed steps come
    // before updatePass in a frame, so a newly shown component can get fixedUpdate before its
    // start.
    walk(fixedUpdating_, nextOrder_, [](Component* c) {
        if (!c->isActiveAndEnabled()) return;
        guardedHook(*c, "fixedUpdate", [&] { c->fixedUpdate(); });
    });
}

void Scene::updatePass() {
    // Both walks share this cutoff, taken before any hook runs. If nextOrder_ is 8, a component
    // created inside a start hook gets order 8 and is neither started nor updated until the next
    // frame.
    const uint64_t limit = nextOrder_;
    // Every component that has not started yet starts before any update of this frame.
    walk(starting_, limit, [](Component* c) {
        if (c->started_ || !c->isActiveAndEnabled()) return;
        // Set before the call, so a start hook that hides and shows its own component does not put
        // it back on the starting list.
        c->started_ = true;
        guardedHook(*c, "start", [&] { c->start(); });
    });
    // Started components leave in one sweep instead of one by one during the walk. What remains
    // was inactive at its turn or was created past the limit, and waits for a later frame.
    std::erase_if(starting_.items, [](const Component* c) { return c->started_; });
    ++starting_.version;
    walk(updating_, limit, [](Component* c) {
        // An older component first shown by an update hook can be under the limit without having
        // started; it waits for the next frame's start walk.
        if (!c->started_ || !c->isActiveAndEnabled()) return;
        guardedHook(*c, "update", [&] { c->update(); });
    });
}

void Scene::latePass() {
    // The limit is read afresh, so components created during this frame's updates fall under it;
    // the started_ test is what holds them back.
    walk(lateUpdating_, nextOrder_, [](Component* c) {
        if (!c->started_ || !c->isActiveAndEnabled()) return;
        guardedHook(*c, "lateUpdate", [&] { c->lateUpdate(); });
    });
}

void Scene::frame(double realFrameSeconds, double realNow) {
    Scene* previous = g_current;
    // Set before the queue is drained, so that posted work and all later hooks see this scene
    // through current().
    g_current = this;
    MainThreadQueue::drain();

    // Negative times become 0 and long ones are cut to the maximum. With a maximum of 1/3, a 0.5 s
    // frame at time scale 0.5 gives an unscaled delta of about 0.333 and a deltaTime of about
    // 0.167.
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
    if (Time::fixedDeltaTimeAtFullSpeed > 0 && Time::timeScale > 0 && Time::timeScale != Time::fixedDeltaTimeScale) {
        Time::fixedDeltaTime = Time::timeScale * Time::fixedDeltaTimeAtFullSpeed;
        Time::fixedDeltaTimeScale = Time::timeScale;
    }
    // The remainder carries over between frames. With a step of 0.02 and a deltaTime of 0.05,
    // starting from 0, two steps run and 0.01 is left. The tolerance can leave a tiny negative
    // remainder, which the next frame absorbs.
    fixedAccumulator_ += Time::deltaTime;
    const float frameDelta = Time::deltaTime;
    while (Time::fixedDeltaTime > 0 && fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime) {
        // Copied because a fixedUpdate hook may change Time::fixedDeltaTime; the accumulator, the
        // clocks and the systems must all use the same step. The loop condition reads the new
        // value for the next step.
        const float step = Time::fixedDeltaTime;
        fixedAccumulator_ -= step;
        Time::fixedTime += step;
        Time::inFixedStep = true;
        Time::deltaTime = step;
        fixedPass();
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(*this, step);
        Time::inFixedStep = false;
    }
    // Hooks in the fixed steps saw the step as deltaTime; the update pass, routines and tweens
    // need the frame's own value back.
    Time::deltaTime = frameDelta;

    updatePass();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterUpdate(*this);
    routines_.resumeDue();
    latePass();
    tweens_.advance(Time::deltaTime, Time::unscaledDeltaTime);
    // Runs before rendering, so objects destroyed during this frame are already out of the tree
    // when the systems draw.
    flushDestroys();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render(*this);
    routines_.resumeEndOfFrame();
    // Catches destroys queued by rendering or by end-of-frame routines, which would otherwise wait
    // for the next frame.
    flushDestroys();
    // When no scene was current before, this one stays current after the frame.
    if (previous && previous != this) g_current = previous;
}

// --- destruction ---

void Scene::queueDestroy(GameObject* obj) {
    obj->destroyPending_ = true;
    // The queue holds weak references, so it does not keep the object alive. Queueing twice is
    // harmless: the flush skips entries that have expired or are already destroyed.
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
        // The queues are emptied before any handler runs, so new requests go to fresh lists and
        // are handled in the next round. Whatever is left after the last round stays pending for
        // the next flush.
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
            // Three passes over the subtree, parents first: everything is disabled, then every
            // destroy handler runs, and only then are the objects marked destroyed. Handlers
            // therefore still find the rest of the subtree unmarked.
            for (GameObject* o : subtree) {
                for (size_t i = 0; i < o->components_.size(); ++i) {
                    // A shared copy, so the component outlives its own handler even if that
                    // handler changes the component list.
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
            // Held until the round ends, because gone and the scene's lists still contain raw
            // pointers to this subtree's components.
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
            // A component destroyed on its own must be taken out of its owner here; keepComponents
            // holds it until the lists below have dropped it.
            if (GameObject* owner = c->owner_) {
                auto& list = owner->components_;
                list.erase(std::remove(list.begin(), list.end(), c), list.end());
            }
        }
        // Destroyed components were hidden first, so they left the lists then; a handler that
        // showed one again in between must not leave it listed once it is released.
        if (!gone.empty()) {
            // Moving the version on is as important as erasing the member: the ordered copy still
            // holds the old pointer until order() rebuilds it at the next ask.
            for (const auto& k : kept_)
                if (std::erase_if(k->members, [&](const Component* c) { return gone.count(c) > 0; }) > 0)
                    hierarchyMoved();
            for (PassList* list : {&starting_, &updating_, &fixedUpdating_, &lateUpdating_})
                if (std::erase_if(list->items, [&](const Component* c) { return gone.count(c) > 0; }) > 0)
                    ++list->version;
        }
        // keepAlive releases the destroyed objects here, after the lists forgot them.
    }
}

void Scene::clear() {
    // A destroy handler that calls clear() again returns here instead of restarting the teardown.
    if (clearing_) return;
    clearing_ = true;
    Scene* previous = g_current;
    g_current = this;
    // Routines and tweens stop first, so none of them is left to act on objects being torn down.
    routines_.stopAll();
    tweens_.killAll();
    for (const auto& r : roots_) GameObject::destroy(r.get());
    flushDestroys();
    // Templates are not in the destroy queue, so they are marked directly and then released.
    for (const auto& t : templates_) t->markDestroyed();
    templates_.clear();
    roots_.clear();
    for (PassList* list : {&starting_, &updating_, &fixedUpdating_, &lateUpdating_}) {
        list->items.clear();
        ++list->version;
    }
    // The Kept entries themselves stay, and the version change below makes the next ask rebuild
    // their order from the emptied members.
    for (const auto& k : kept_) k->members.clear();
    hierarchyMoved();
    clearing_ = false;
    g_current = previous == this ? this : previous;
}

} // namespace zumbrel
