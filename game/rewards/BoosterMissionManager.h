#pragma once
// A booster mission: for 1000 gold the player takes on a goal of a number of levels, promised a
// booster kind for it; the upgrade screen shows the mission (or its lock) in its three layouts.

#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace zumbrel {

class BoosterMissionManager : public Behaviour<BoosterMissionManager> {
public:
    static constexpr int kUnlockPrice = 1000;

    // The three display sets, one per layout of the upgrade screen.
    std::array<Ref<GameObject>, 3> boosterProgressSlider, boosterProgressText, lockedArea, missionArea;
    int boosterLevel = 1;
    int currentBoosterPrice = kUnlockPrice;
    int currentBoosterAchievemnt = 30;
    int currentBoosterRewardLevel = 10;
    int currentBoosterRewardType = 1;
    int boosterLevelReached = 0;
    int missionActive = 0;
    // The sign popped over the unlock button when gold is short; its first grandchild is the text.
    Ref<GameObject> wowAnim;

    void awake() override;
    void start() override;

    void unlockMission(GameObject* button);
    void activateMission();
    void lockMission();
    void initMissionArea();
    void setMissionImg();
    void checkBoosterProgress();
    void applyBoosterLevel();
    // The reward step: the booster is granted by the caller that ends the mission.
    void activateCurrentBooster() {}
    void clearArea(GameObject* area);
};

} // namespace zumbrel
