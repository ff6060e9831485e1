/*
 * Draws each frame's offset from the starting position and not from the last one, so the jitter
 * cannot drift. A magnitude of 0.2 moves the object by at most 0.1 on each axis.
 */
#include "game/gameplay/Shake.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace zumbrel {

Routine shakeInPlace(GameObject* obj, float duration, float magnitude) {
    const Vec3 origin = obj->position();
    float elapsed = 0;
    while (elapsed < duration) {
        // The elapsed time counts scaled seconds, so slow motion would stretch the shake; normal
        // speed is forced again on each frame.
        Time::timeScale = 1.0f;
        const float u = Random::global().rangeFloat(-0.5f, 0.5f);
        const float v = Random::global().rangeFloat(-0.5f, 0.5f);
        obj->setPosition({origin.x + u * magnitude, origin.y + v * magnitude, origin.z});
        co_await NextFrame{};
        elapsed += Time::deltaTime;
    }
    obj->setPosition(origin);
}

} // namespace zumbrel
