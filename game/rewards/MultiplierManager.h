#pragma once
// The level-end multiplier bar: a cursor sweeps left and right over segments marked x2 to x5;
// the claim text always shows the level's reward times the segment under it. The rewarded claim
// stops the cursor (`selected`) and the ad pays exactly what the text showed.

#include <vector>

#include "engine/Component.h"

namespace zumbrel {

class MultiplierManager : public Behaviour<MultiplierManager> {
public:
    Ref<GameObject> leftMovePoint, rightMovePoint, spawnPoint;
    Ref<GameObject> targetMovePoint;
    // Units per second; a unit is `unitSize` canvas units (one segment's width on our bar).
    float moveSpeed = 5;
    float unitSize = 150;
    std::vector<Ref<GameObject>> collider2x, collider3x, collider4x, collider5x;
    Ref<GameObject> rewardText2;  // the claim amount
    bool selected = false;
    double anOldTime = 0;

    void onEnable() override;
    void update() override;
    void move();
    void checkCollider();
    // The factor under the cursor now (0 over none), for the driver.
    int factorUnderCursor() const;
    // The bar on screen (several level-complete panels have one), or null.
    static MultiplierManager* shownBar(Scene* scene);
};

} // namespace zumbrel
