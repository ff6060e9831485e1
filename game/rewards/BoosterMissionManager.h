#pragma once
// A booster mission: for 1000 gold the player takes on a goal of a number of levels, promised a
// booster kind for it; the upgrade screen shows the mission (or its lock) in its three layouts.
// Each won level moves it on by one; winning the goal's last level grants the promised levels
// of the pictured kind and locks the mission again, ready for the next one.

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
    // The promise on each display: "+20".
    std::array<Ref<GameObject>, 3> rewardText;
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
    // A level was won (not a golden-path or race level): one step on, or the reward.
    void levelWon();
    // The reward step: the promised levels of the promised kind, then the lock.
    void activateCurrentBooster();
    void clearArea(GameObject* area);
};

} // namespace zumbrel
