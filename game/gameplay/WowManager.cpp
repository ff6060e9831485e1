/*
 * Pops up a random word at a given place, unless the last one was too recent, and records the
 * word, the time and the count.
 */
#include "game/gameplay/WowManager.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalVariables.h"
#include "game/level/LevelGenerator.h"

namespace zumbrel {

// The quiet time also runs from here, so no word appears in the first two seconds.
void WowManager::awake() { lastWow = Time::realtimeSinceStartup; }

void WowManager::applyWow(Vec3 at) {
    const double now = Time::realtimeSinceStartup;
    if (now - lastWow <= kQuietSeconds) return;
    GameObject* tmpl = wowAnim.get();
    if (!tmpl) return;
    GlobalVariables& hub = theHub();
    // Without a level generator the popup is made with no parent.
    GameObject* parent = hub.levelGenerator ? hub.levelGenerator->spawnAreaBullets.get() : nullptr;
    GameObject* pop = GameObject::instantiate(tmpl, {at.x, at.y, -2}, 0, parent);
    pop->setActive(true);
    lastWord = Random::global().pick(kWords);
    if (GameObject* body = pop->childCount() > 0 ? pop->child(0) : nullptr)
        if (GameObject* label = body->childCount() > 0 ? body->child(0) : nullptr)
            if (auto* t = label->getComponent<Text>()) t->setText(lastWord);
    pop->setLocalScale({0.5f, 0.5f, 1});
    // Stamped only after a popup was made, so a call that finds no template does not use up the
    // quiet time.
    lastWow = now;
    wows += 1;
}

} // namespace zumbrel
