#pragma once
// One on every area: keeps the area's enemies, decides when the area is cleared (which opens
// the way up, ends the level at the boss area or starts the building reward), and, on the
// camera's tracking probe, tells the hub which area the camera has reached.

#include <vector>

#include "engine/Component.h"

namespace zumbrel {

class AreaManager : public Behaviour<AreaManager> {
public:
    std::vector<Ref<GameObject>> enemies;

    void addEnemy(GameObject* enemy) { enemies.emplace_back(enemy); }
    // At least one registered object still exists.
    bool enemyLeft() const;
    void destroyAreaEnemies();
    void checkUpperLock();
    void checkUpperLock(GameObject* destroyedEnemy);

    void onTriggerEnter2D(Collider2D* other) override;

private:
    void checkCleared(bool fromCamera);
};

} // namespace zumbrel
