#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class CollectableManager : public Behaviour<CollectableManager> {
public:
    void init();
    void checkCompletedAction();
    void collectItem(GameObject* item);
    void generateItem(GameObject* enemy);
    // The second collect burst (a prize opened), at `at`.
    void spawnCollectEffect2(Vec3 at);
};

} // namespace zumbrel
