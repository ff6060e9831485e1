/*
 * Scales objects in and out with tweens, and uses the completion callback to hide them once they
 * have shrunk.
 */
#include "game/menu/Pops.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"

namespace zumbrel::pops {

void growIn(GameObject* obj) {
    if (!obj) return;
    // A shrink still running would otherwise go on writing the scale against this growth.
    Tweens::killTweensOf(obj);
    obj->setLocalScale({0, 0, 0});
    obj->setActive(true);
    Tweens::scaleTo(obj, {1, 1, 1}, kSeconds);
}

void shrinkAway(GameObject* obj) {
    if (!obj) return;
    Tweens::killTweensOf(obj);
    Ref<GameObject> ref(obj);
    Tweens::scaleTo(obj, {0, 0, 0}, kSeconds)->onComplete([ref] {
        // The object may be gone when the tween ends, so the reference is looked up again.
        if (GameObject* o = ref.get()) {
            o->setActive(false);
            o->setLocalScale({1, 1, 1});
        }
    });
}

void shrinkGoUpHint() {
    GlobalVariables& hub = theHub();
    GameObject* text = hub.goUpText.get();
    if (!text) return;
    Ref<GameObject> ref(text);
    Tweens::scaleTo(text, {0, 0, 0}, kSeconds)->onComplete([ref] { hub_detail::show(ref, false); });
}

} // namespace zumbrel::pops
