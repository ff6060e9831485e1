/*
 * Starts a coroutine that waits the set seconds, then destroys its object.
 */
#include "game/gameplay/DestroyAfter.h"

namespace zumbrel {

void DestroyAfter::start() { startRoutine(countdown()); }

Routine DestroyAfter::countdown() {
    co_await WaitForSeconds(seconds);
    GameObject::destroy(gameObject());
}

} // namespace zumbrel
