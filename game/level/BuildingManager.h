#pragma once
// Which levels end in a building (a castle) above the boss area and which one stands there; the
// flags the player earns by breaking buildings; and the reward panel after one falls.

#include <vector>

#include "engine/Component.h"

namespace zumbrel {

class RemoteValues;

class BuildingManager : public Behaviour<BuildingManager> {
public:
    // The castle button, the gift-pack numbering and the boss buildings.
    void applyRemote(const RemoteValues& values);

    struct Building {
        int appearIndex = 0;
        Ref<GameObject> building;
    };

    int collectedFlags = 0;
    Ref<GameObject> mainButton;
    Ref<GameObject> mainButtonText;
    std::vector<Building> buildings;
    std::vector<Building> buildings2;
    Ref<GameObject> rewardPanel;
    Ref<GameObject> rewardPanel2;
    int randomLevelThreshold = 70;
    int randomLevelPeriod = 7;

    void awake() override;

    void init();
    void initNew();
    void initNew2();
    bool isProper() const;
    GameObject* getProperBuilding() const;

    void increaseFlag();
    void decreaseFlag();
    int getCollectedFlag() const { return collectedFlags; }
    void save();
    void setText();

    // Play ends when the castle's reward is on its way: the ball is held, the bullets in flight
    // are gone and nothing can hit the ball until the reward panel has led on.
    bool rewardPending = false;
    void showRewardPanel();
    void claim();
    void loseGiftButton();
    void claimCastleBoosterFree();
    void claimCastleBoosterAdsToWatch();
    void claimCastleBoosterAdsReward();

private:
    Routine waitAndshowRewardPanel();
    void renumber();
    int savedLevel() const;
};

} // namespace zumbrel
