#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class LevelGenerator : public Behaviour<LevelGenerator> {
public:
    bool levelGoldStarted = false;
    bool levelTournamentStarted = false;
    bool buildingExists = false;
    float totalEnemy = 0;
    float enemyLeft = 0;
    Ref<GameObject> levelCompPanelCark;
    Ref<GameObject> levelCompPanel2Cark;
    Ref<GameObject> levelCompPanel3End;
    Ref<GameObject> levelCompPanel3Endplus;
    Ref<GameObject> levelCompPanel3EndGolden;
    Ref<GameObject> levelCompPanel4;
    Ref<GameObject> restartPanel;
    Ref<GameObject> retryPanel;
    Ref<GameObject> retryPanel3;
    // The three containers every spawned area, enemy and effect goes under.
    Ref<GameObject> areasContainer;
    Ref<GameObject> enemiesContainer;
    Ref<GameObject> effectsContainer;
    int builtLevel = -1;

    void init(int targetLevel);
    void destroyAreas();
    GameObject* spawnContainer();
    void checkUpperLockOfCurrentArea();
};

} // namespace zumbrel
