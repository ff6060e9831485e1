#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class BuildingManager : public Behaviour<BuildingManager> {
public:
    Ref<GameObject> rewardPanel;
    Ref<GameObject> rewardPanel2;

    void init();
    void initNew();
    void initNew2();
};

} // namespace zumbrel
