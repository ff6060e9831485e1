/*
 * Tracks which Refs must be redirected during a clone. While a thread has a current context, Refs
 * given a target join its pending set, and remapAll() then redirects them.
 */
#include "engine/Ref.h"

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace zumbrel {
namespace {
thread_local CloneContext* g_cloneContext = nullptr;
}

CloneContext* CloneContext::current() { return g_cloneContext; }
void CloneContext::setCurrent(CloneContext* ctx) { g_cloneContext = ctx; }

void CloneContext::remapAll() {
    // Remapping must not register anything new.
    CloneContext* saved = g_cloneContext;
    g_cloneContext = nullptr;
    // With no current context, track() leaves pending unchanged while it is walked.
    for (RefBase* ref : pending) ref->remap(*this);
    pending.clear();
    g_cloneContext = saved;
}

RefBase::~RefBase() {
    // Temporary Refs that die during cloning must leave, or remapAll() would call a dead object.
    if (g_cloneContext) g_cloneContext->pending.erase(this);
}

void RefBase::track(const void* target) {
    if (g_cloneContext && target) g_cloneContext->pending.insert(this);
}

bool isGameObjectAlive(const GameObject* obj) { return obj && !obj->destroyed(); }
bool isComponentAlive(const Component* comp) { return comp && !comp->destroyed(); }
// The object must already be owned by a shared_ptr; otherwise this throws.
std::shared_ptr<GameObject> sharedOf(GameObject* obj) { return obj->shared_from_this(); }
std::shared_ptr<Component> sharedOf(Component* comp) { return comp->shared_from_this(); }

} // namespace zumbrel
