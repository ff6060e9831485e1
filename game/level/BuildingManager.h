#pragma once
// Which levels end in a building (a castle) above the boss area and which one stands there; the
// flags the player earns by breaking buildings; and the reward panel after one falls.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "game/core/Hook.h"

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

    // What a fallen building asks of the floors above it, plugged in at set-up
    // (game/flow/FloorHooks.cpp).
    struct Hooks {
        // Play stops for the reward: the ball is held and the bullets in flight are gone.
        std::function<void()> holdPlay;
        // The combo banner leaves before the reward panel shows.
        std::function<void()> hideCombo;
        // A flag was won: the current mission counts it.
        std::function<void()> flagWon;
        // The castle's mallet is granted for `levels` levels without starting one.
        std::function<void(int levels)> grantMallet;
    } hooks;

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
