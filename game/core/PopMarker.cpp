/*
 * Plays two short scale animations on scene objects: one on a temporary copy that is destroyed at
 * the end, the other on an existing object that is hidden again for reuse.
 */
#include "game/core/PopMarker.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"

namespace zumbrel {

// The sign lasts about 1.1 seconds (0.2 growing, 0.7 held, 0.2 shrinking), so a caller must not
// keep the returned pointer beyond that.
GameObject* popMarker(GameObject* tmpl, GameObject* at, float scale) {
    if (!tmpl || !at) return nullptr;
    GameObject* sign = GameObject::instantiate(tmpl, at->position(), 0, at->parent());
    // A UI sign takes the button's place in the layout; a world sign keeps the position given.
    if (auto* rt = sign->getComponent<RectTransform>())
        if (const auto* b = at->getComponent<RectTransform>()) {
            rt->anchorMin = b->anchorMin;
            rt->anchorMax = b->anchorMax;
            rt->anchoredPosition = b->anchoredPosition;
        }
    sign->setLocalScale({0, 0, 1});
    Ref<GameObject> keep(sign);
    Tweens::sequence()
        ->append(Tweens::scaleTo(sign, {scale, scale, 1}, 0.2f)->setEase(Ease::OutBack))
        ->appendInterval(0.7f)
        ->append(Tweens::scaleTo(sign, {0, 0, 1}, 0.2f))
        ->onComplete([keep] {
            if (GameObject* o = keep.get()) GameObject::destroy(o);
        });
    return sign;
}

void popInAndOut(GameObject* obj, float hold) {
    if (!obj) return;
    constexpr float kPopSeconds = 0.3f;
    Tweens::killTweensOf(obj);
    obj->setLocalScale({0, 0, 0});
    obj->setActive(true);
    Ref<GameObject> ref(obj);
    Tweens::sequence()
        ->append(Tweens::scaleTo(obj, {1, 1, 1}, kPopSeconds))
        ->appendInterval(hold)
        ->append(Tweens::scaleTo(obj, {0, 0, 0}, kPopSeconds))
        ->onComplete([ref] {
            if (GameObject* o = ref.get()) {
                o->setActive(false);
                // Full scale is restored while hidden, otherwise a later plain setActive(true)
                // would show it at zero size.
                o->setLocalScale({1, 1, 1});
            }
        });
}

} // namespace zumbrel
