#pragma once
// Ref<T>: a weak handle to a scene object or a component. A reference to something that has
// been destroyed reads as absent, and dereferencing an absent reference throws
// MissingReference, which guarded game code catches like any other failure.
//
// Refs also make template instantiation work without per-class boilerplate: while an
// instantiation copies a template's components, every Ref copied that points into the template
// registers itself, and once all copies exist it is pointed at the clone's counterpart.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace zumbrel {

class GameObject;
class Component;

class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

class RefBase;

// The bookkeeping of one instantiation (see GameObject::instantiate).
class CloneContext {
public:
    std::unordered_map<const GameObject*, std::shared_ptr<GameObject>> objects;
    std::unordered_map<const Component*, std::shared_ptr<Component>> components;
    std::unordered_set<RefBase*> pending;

    static CloneContext* current();
    static void setCurrent(CloneContext* ctx);
    void remapAll();
};

class RefBase {
public:
    virtual ~RefBase();
    virtual void remap(const CloneContext& ctx) = 0;

protected:
    RefBase() = default;
    void track(const void* target);
};

bool isGameObjectAlive(const GameObject* obj);
bool isComponentAlive(const Component* comp);
std::shared_ptr<GameObject> sharedOf(GameObject* obj);
std::shared_ptr<Component> sharedOf(Component* comp);

// A Ref points at a GameObject or at a component; which one is decided by the type alone, so
// that the header works where the classes are still incomplete.
template <typename T>
class Ref final : public RefBase {
    static constexpr bool kObject = std::is_same_v<std::remove_cv_t<T>, GameObject>;

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { assign(target); }
    Ref(const std::shared_ptr<T>& target) : ptr_(target) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : ptr_(other.weak()) { track(other.get()); }

    Ref(const Ref& other) : RefBase(), ptr_(other.ptr_) { track(other.get()); }
    Ref(Ref&& other) noexcept : RefBase(), ptr_(std::move(other.ptr_)) { track(get()); }
    Ref& operator=(const Ref& other) {
        ptr_ = other.ptr_;
        track(get());
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        ptr_ = std::move(other.ptr_);
        track(get());
        return *this;
    }
    Ref& operator=(T* target) {
        assign(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        ptr_.reset();
        return *this;
    }

    // The target, or null when it was never set or has been destroyed.
    T* get() const {
        T* p = ptr_.lock().get();
        if (!p) return nullptr;
        if constexpr (kObject) {
            if (!isGameObjectAlive(p)) return nullptr;
        } else {
            if (!isComponentAlive(p)) return nullptr;
        }
        return p;
    }
    T* operator->() const { return require(); }
    T& operator*() const { return *require(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    const std::weak_ptr<T>& weak() const { return ptr_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    void remap(const CloneContext& ctx) override {
        T* p = ptr_.lock().get();
        if (!p) return;
        if constexpr (kObject) {
            auto it = ctx.objects.find(p);
            if (it != ctx.objects.end()) ptr_ = it->second;
        } else {
            auto it = ctx.components.find(static_cast<const Component*>(p));
            if (it != ctx.components.end()) ptr_ = std::dynamic_pointer_cast<T>(it->second);
        }
    }

private:
    void assign(T* target) {
        if (!target) {
            ptr_.reset();
            return;
        }
        if constexpr (kObject) {
            ptr_ = sharedOf(target);
        } else {
            ptr_ = std::static_pointer_cast<T>(sharedOf(static_cast<Component*>(target)));
        }
        track(target);
    }
    T* require() const {
        T* p = get();
        if (!p) throw MissingReference("The object of type referenced has been destroyed or was never set");
        return p;
    }

    std::weak_ptr<T> ptr_;
};

} // namespace zumbrel
