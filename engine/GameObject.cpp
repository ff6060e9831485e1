/*
 * Keeps the tree of scene objects: lookup by name, world transforms, activity, components, cloning
 * and destruction. A parent owns its children through shared_ptr and each child points back with a
 * raw parent_, so a move has to edit both sides. Transform setters change local values and mark
 * the cached world transform dirty; refreshWorld() rebuilds it from the parent's. Activity changes
 * are first gathered over the whole subtree and only then delivered to components, because their
 * hooks may change the tree again.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace zumbrel {

GameObject::GameObject(std::string name, Scene* scene, bool isTemplate)
    : name_(std::move(name)), scene_(scene), template_(isTemplate) {}

GameObject::~GameObject() = default;

GameObject* GameObject::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

int GameObject::siblingIndex() const {
    // An object without a parent reports 0 whatever its place in the scene's own list.
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return -1;
}

// Takes one '/'-separated part per level and follows the first live child of that name without
// backtracking: with two children named "a", "a/b" looks only inside the first. A missing part
// ends the walk with null.
GameObject* GameObject::find(const std::string& pathOrName) const {
    const GameObject* at = this;
    size_t begin = 0;
    while (at && begin <= pathOrName.size()) {
        const size_t slash = pathOrName.find('/', begin);
        const std::string part = pathOrName.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part && !c->destroyed_) {
                next = c.get();
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        begin = slash + 1;
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

// Depth first, so a match deep under the first child wins over a direct child further along. A
// destroyed child is skipped with everything below it.
GameObject* GameObject::findDeep(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->name_ == name) return c.get();
        if (GameObject* g = c->findDeep(name)) return g;
    }
    return nullptr;
}

bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// --- transform ---

void GameObject::refreshWorld() const {
    World w;
    if (!parent_) {
        w.position = localPosition_;
        w.rotation = localRotation_;
        w.scale = localScale_;
    } else {
        const World& p = parent_->world();
        w.position = parent_->transformPoint(localPosition_);
        w.rotation = p.rotation + localRotation_;
        // A plain product per axis. Under a rotated parent with unequal scales the result may be
        // skewed, which only the matrix below can express.
        w.scale = {p.scale.x * localScale_.x, p.scale.y * localScale_.y, p.scale.z * localScale_.z};
    }
    // This level's rotation after its scale, under the parent's map.
    float c = 1, s = 0;
    if (localRotation_ != 0.0f) {
        const float r = localRotation_ * kDegToRad;
        c = std::cos(r);
        s = std::sin(r);
    }
    // Rotation times scale. With scale (2, 1) and a turn of 90 degrees, a00 is 0 and a10 is 2, so
    // the local point (1, 0) maps to (0, 2).
    const float a00 = c * localScale_.x, a01 = -s * localScale_.y, a10 = s * localScale_.x, a11 = c * localScale_.y;
    if (!parent_) {
        w.m00 = a00, w.m01 = a01, w.m10 = a10, w.m11 = a11;
    } else {
        // The world() call above has brought the parent up to date, so its cached matrix can be
        // read directly.
        const World& p = parent_->world_;
        w.m00 = p.m00 * a00 + p.m01 * a10;
        w.m01 = p.m00 * a01 + p.m01 * a11;
        w.m10 = p.m10 * a00 + p.m11 * a10;
        w.m11 = p.m10 * a01 + p.m11 * a11;
    }
    world_ = w;
    worldDirty_ = false;
}

void GameObject::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    markWorldDirty();
}

void GameObject::setRotation(float degrees) {
    // Under a parent turned by 30 degrees, asking for 90 stores 60.
    localRotation_ = parent_ ? degrees - parent_->rotation() : degrees;
    markWorldDirty();
}

Vec3 GameObject::transformPoint(Vec3 local) const {
    if (!parent_) {
        // At the top the map is this object's own: worked out as before, to the bit.
        const Vec2 scaled(local.x * localScale_.x, local.y * localScale_.y);
        const Vec2 turned = scaled.rotated(localRotation_);
        return {localPosition_.x + turned.x, localPosition_.y + turned.y, localPosition_.z + local.z};
    }
    const World& w = world();
    // The matrix covers x and y only; z is offset and never scaled.
    return {w.position.x + w.m00 * local.x + w.m01 * local.y, w.position.y + w.m10 * local.x + w.m11 * local.y,
            w.position.z + local.z};
}

Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
    // Undoes the outermost level first, then this object's offset, rotation and scale, the reverse
    // of the order in which transformPoint() applies them.
    const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    const Vec2 offset(inParent.x - localPosition_.x, inParent.y - localPosition_.y);
    const Vec2 unturned = offset.rotated(-localRotation_);
    // A zero scale can't be undone; dividing by 1 instead keeps the result free of a division by
    // zero.
    const float sx = localScale_.x != 0 ? localScale_.x : 1.0f;
    const float sy = localScale_.y != 0 ? localScale_.y : 1.0f;
    return {unturned.x / sx, unturned.y / sy, inParent.z - localPosition_.z};
}

// --- activity ---

void GameObject::gatherActivation(bool parentActive, std::vector<GameObject*>& changed) {
    // The flag is settled here without running any hook, and only objects whose effective state
    // flips are listed, parents before their children.
    const bool now = parentActive && active_ && !destroyed_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (const auto& c : children_) c->gatherActivation(now, changed);
}

void GameObject::refreshActive(bool parentActive) {
    // Holds raw pointers, so none of these objects may be freed while the hooks below run.
    std::vector<GameObject*> changed;
    gatherActivation(parentActive, changed);
    for (GameObject* o : changed) {
        // A callback earlier in this walk may have hidden or shown this one again.
        if (o->activeInHierarchy_) {
            // A hook may attach components and so reallocate the vector: the loop goes by index,
            // reads the size afresh and holds its own shared_ptr to the component.
            for (size_t i = 0; i < o->components_.size(); ++i) {
                auto comp = o->components_[i];
                if (!o->activeInHierarchy_) break;
                // A disabled component is still awakened, and only enabling depends on its flag.
                // Awake may hide the object, hence the second activity check before runEnable().
                if (!comp->awoken_) comp->runAwake();
                if (comp->enabled_ && o->activeInHierarchy_) comp->runEnable();
            }
        } else {
            for (size_t i = 0; i < o->components_.size(); ++i) {
                auto comp = o->components_[i];
                comp->runDisable();
                // Routines are stopped for disabled components too, and showing the object again
                // doesn't restart them here.
                comp->stopAllRoutines();
            }
        }
    }
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // A template only records the flag; cloneTree() copies it and the clone's own activation acts
    // on it.
    if (template_ || !scene_) return;
    // Under a hidden parent the effective state stays false, so no hook runs until the parent is
    // shown.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Erasing the list entry may drop the last owner, so the caller must hold a shared_ptr. An object
// without a parent also needs a scene, whose lists are used instead.
void GameObject::detachFromParent() {
    auto& list = parent_ ? parent_->children_ : (template_ ? scene_->templates_ : scene_->roots_);
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    if (it != list.end()) list.erase(it);
    parent_ = nullptr;
    markWorldDirty();
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    // Moving an object under itself or its own descendant would make a cycle, which the upward
    // walks in path() and isChildOf() would never leave.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) return;
    if (!scene_) return;
    // Read before detaching, since these values depend on the old parent.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    std::shared_ptr<GameObject> self = shared_from_this();
    detachFromParent();
    parent_ = parent;
    if (!template_) scene_->hierarchyMoved();
    markWorldDirty();
    if (parent) {
        parent->children_.push_back(self);
    } else {
        (template_ ? scene_->templates_ : scene_->roots_).push_back(self);
    }
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        if (parent) {
            const Vec3 ps = parent->lossyScale();
            // A world scale of 6 under a parent scaled by 2 becomes a local 3. On an axis where
            // the parent's scale is zero, the world value is stored as it is.
            localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
        } else {
            localScale_ = worldScale;
        }
        markWorldDirty();
    }
    // The new parent may be shown where the old one was hidden, or the reverse, so hooks can run
    // before this returns.
    if (!template_) refreshActive(parent ? parent->activeInHierarchy_ : true);
}

// --- components ---

void GameObject::attach(std::shared_ptr<Component> comp) {
    Component* c = comp.get();
    c->owner_ = this;
    components_.push_back(std::move(comp));
    // On a template the component is only stored; its clones are registered and awakened by
    // instantiate().
    if (template_ || !scene_) return;
    scene_->registerComponent(c);
    if (activeInHierarchy_) {
        c->runAwake();
        if (activeInHierarchy_ && c->enabled_) c->runEnable();
    }
}

// --- instantiation ---

std::shared_ptr<GameObject> GameObject::cloneTree(Scene* scene, CloneContext& ctx) const {
    // Copies objects only, recording each source and its copy in ctx.objects; instantiate() adds
    // the components and links the root to its parent.
    auto copy = std::make_shared<GameObject>(name_, scene, false);
    copy->tag_ = tag_;
    copy->active_ = active_;
    copy->localPosition_ = localPosition_;
    copy->localRotation_ = localRotation_;
    copy->localScale_ = localScale_;
    ctx.objects[this] = copy;
    for (const auto& c : children_) {
        if (c->destroyed_) continue;
        auto cc = c->cloneTree(scene, ctx);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

GameObject* GameObject::instantiate(const GameObject* source, GameObject* parent) {
    if (!source) return nullptr;
    // Under a parent the clone keeps the template's local placement.
    const Vec3 pos = parent ? parent->transformPoint(source->localPosition_) : source->localPosition_;
    // A world angle, which setRotation() later turns back into a local one: a parent at 30 and a
    // template at 15 give 45, stored as 15.
    const float rot = parent ? parent->rotation() + source->localRotation_ : source->localRotation_;
    return instantiate(source, pos, rot, parent);
}

GameObject* GameObject::instantiate(const GameObject* source, Vec3 position, float rotation, GameObject* parent) {
    if (!source) return nullptr;
    Scene* scene = parent ? parent->scene_ : (source->scene_ ? source->scene_ : Scene::current());
    if (!scene) return nullptr;

    CloneContext ctx;
    // The previous context is put back on both the normal and the throwing path, so a nested call
    // leaves its caller's context intact.
    CloneContext* outer = CloneContext::current();
    CloneContext::setCurrent(&ctx);
    std::shared_ptr<GameObject> root;
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    try {
        root = source->cloneTree(scene, ctx);
        // Components are copied after every object exists, so that Refs to any part of the
        // template can be pointed at the clone.
        std::function<void(const GameObject*)> copyComponents = [&](const GameObject* from) {
            GameObject* to = ctx.objects[from].get();
            for (const auto& comp : from->components_) {
                auto cc = comp->clone();
                ctx.components[comp.get()] = cc;
                // Linked by hand rather than through attach(), which would register the component,
                // and perhaps wake it, before its Refs are remapped.
                cc->owner_ = to;
                to->components_.push_back(cc);
            }
            // Has to skip the same children as cloneTree(), because a skipped child has no copy in
            // ctx.objects.
            for (const auto& ch : from->children_)
                if (!ch->destroyed_) copyComponents(ch.get());
        };
        copyComponents(source);
        ctx.remapAll();
    } catch (...) {
        CloneContext::setCurrent(outer);
        throw;
    }
    CloneContext::setCurrent(outer);

    // Set before the placement below, since setPosition() and setRotation() convert world values
    // through parent_.
    root->parent_ = parent;
    if (parent) {
        parent->children_.push_back(root);
    } else {
        scene->roots_.push_back(root);
    }
    root->setPosition(position);
    root->setRotation(rotation);
    if (parent) {
        // Clones keep their template's own scale, whatever the parent's.
        const Vec3 ps = parent->lossyScale();
        const Vec3 s = source->localScale_;
        // A template scale of 1 under a parent scaled by 2 is stored as 0.5, which multiplies back
        // to 1.
        root->localScale_ = {ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z};
        root->markWorldDirty();
    }

    std::function<void(GameObject*)> registerAll = [&](GameObject* o) {
        for (const auto& c : o->components_) scene->registerComponent(c.get());
        for (const auto& ch : o->children_) registerAll(ch.get());
    };
    // The whole clone, hidden parts included, is registered before activation runs the first hook.
    registerAll(root.get());
    root->refreshActive(parent ? parent->activeInHierarchy_ : true);
    return root.get();
}

// --- destruction ---

void GameObject::markDestroyed() {
    // Sets flags over the subtree without running hooks or unlinking anything; find(), findDeep()
    // and cloneTree() pass over marked children from then on.
    for (const auto& c : components_) c->destroyed_ = true;
    for (const auto& ch : children_) ch->markDestroyed();
    destroyed_ = true;
    activeInHierarchy_ = false;
}

void GameObject::destroy(GameObject* obj) {
    // Null, destroyed and already pending objects are ignored, so repeated calls do no harm.
    if (!obj || obj->destroyed_ || obj->destroyPending_) return;
    if (!obj->scene_) return;
    obj->scene_->queueDestroy(obj);
}

void GameObject::destroy(Component* comp) {
    if (!comp || comp->destroyed_ || comp->destroyPending_ || !comp->owner_ || !comp->owner_->scene_) return;
    comp->owner_->scene_->queueDestroy(comp);
}

} // namespace zumbrel
