#pragma once
// A scene object: a name, a tag, an active flag, a parent with ordered children, a transform
// and components. Objects live in a Scene (or, as templates, beside it). See Scene.h for the
// frame and lifecycle order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace zumbrel {

class Component;
class Scene;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(std::string name, Scene* scene, bool isTemplate);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(const std::string& tag) const { return tag_ == tag; }

    Scene* scene() const { return scene_; }
    bool isTemplate() const { return template_; }
    bool destroyed() const { return destroyed_; }
    bool destroyPending() const { return destroyPending_; }

    // Shown/hidden. Showing calls onEnable of the components that become active at once (the
    // object's own first, then its children's in order); hiding calls onDisable likewise.
    void setActive(bool active);
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    // keepWorld keeps the world position, rotation and scale; otherwise the local values stay.
    void setParent(GameObject* parent, bool keepWorld = true);
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const;
    int siblingIndex() const;
    // A direct child by name, or a descendant by a path of names ("panel/buttons/ok").
    GameObject* find(const std::string& pathOrName) const;
    // The first descendant (depth first, self excluded) with this name.
    GameObject* findDeep(const std::string& name) const;
    bool isChildOf(const GameObject* ancestor) const;
    // "root/child/grandchild" from the top of the hierarchy.
    std::string path() const;

    // Transform. Positions are 3D; z is the draw layer. Rotation is degrees about the view axis.
    // The world pose is kept from one change to the next: a change of this object's local pose
    // or parent marks it and its descendants, and the next world read works it out again from
    // the parent's kept pose (no walk up the chain on every read).
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        markWorldDirty();
    }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) {
        localRotation_ = degrees;
        markWorldDirty();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        markWorldDirty();
    }
    Vec3 position() const { return world().position; }
    void setPosition(Vec3 p);
    float rotation() const { return world().rotation; }
    void setRotation(float degrees);
    Vec3 lossyScale() const { return world().scale; }
    // Changes each time the world pose may have changed (this object's, or a parent's): equal
    // stamps mean an unchanged pose, so a follower (a physics body) can skip reading it.
    uint64_t worldStamp() const { return worldStamp_; }
    // Local point → world, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec2 up() const { return Vec2(0, 1).rotated(rotation()); }
    Vec2 right() const { return Vec2(1, 0).rotated(rotation()); }
    void translate(Vec3 delta) { setPosition(position() + delta); }

    // Components.
    template <typename T, typename... Args>
    T* addComponent(Args&&... args) {
        auto comp = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = comp.get();
        attach(std::move(comp));
        return raw;
    }
    template <typename T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then descendants depth first; hidden ones only when asked.
    template <typename T>
    T* getComponentInChildren(bool includeHidden = false) const {
        if (!includeHidden && !activeInHierarchy_ && !template_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& ch : children_)
            if (T* t = ch->getComponentInChildren<T>(includeHidden)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeHidden = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeHidden);
        return out;
    }
    template <typename T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Clones `source` (a template or a live object) with its children, components and field
    // values; Refs inside it point to the clone's own parts. The clone is placed at the world
    // position and rotation given, under `parent` (the scene's root when null), and its
    // awake/onEnable run during the call.
    static GameObject* instantiate(const GameObject* source, Vec3 position, float rotation,
                                   GameObject* parent = nullptr);
    static GameObject* instantiate(const GameObject* source, GameObject* parent = nullptr);

    // Schedules removal at the end of the current frame (right away for templates).
    static void destroy(GameObject* obj);
    static void destroy(Component* comp);

private:
    friend class Scene;
    friend class Component;

    void attach(std::shared_ptr<Component> comp);
    void refreshActive(bool parentActive);
    void gatherActivation(bool parentActive, std::vector<GameObject*>& changed);
    template <typename T>
    void collectInChildren(std::vector<T*>& out, bool includeHidden) const {
        if (!includeHidden && !activeInHierarchy_ && !template_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : children_) ch->collectInChildren<T>(out, includeHidden);
    }
    std::shared_ptr<GameObject> cloneTree(Scene* scene, CloneContext& ctx) const;
    void detachFromParent();
    void markDestroyed();

    // The world pose and the linear part of the local-to-world map (rotation after scale, of
    // every level up), valid while worldDirty_ is clear. A clean object has clean ancestors, so
    // marking stops at the first descendant already marked.
    struct World {
        Vec3 position;
        float rotation = 0;
        Vec3 scale = Vec3::one();
        float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
    };
    const World& world() const {
        if (worldDirty_) refreshWorld();
        return world_;
    }
    void refreshWorld() const;
    void markWorldDirty() {
        if (worldDirty_) return;
        worldDirty_ = true;
        ++worldStamp_;
        for (const auto& c : children_) c->markWorldDirty();
    }

    std::string name_;
    std::string tag_ = "Untagged";
    Scene* scene_ = nullptr;
    bool template_ = false;
    bool active_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_ = Vec3::one();
    mutable World world_;
    mutable bool worldDirty_ = true;
    uint64_t worldStamp_ = 1;
};

} // namespace zumbrel
