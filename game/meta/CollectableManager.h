#pragma once
// Collectables: a chain of four collections (eggs, keys, horseshoes, stars). Only the current
// one is active: in play a killed ordinary enemy now and then drops one of its items, which
// flies off to one side and counts when the ball (or a spear, or a race opponent) touches it.
// A finished collection makes the next one current and shows its reward panel at the next
// level end, retry or return to the menu; after the fourth nothing more drops.

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/core/Hook.h"
#include "game/meta/Collectable.h"

namespace zumbrel {

class CollectableManager : public Behaviour<CollectableManager> {
public:
    static constexpr int kCollections = 4;
    // Gold paid by the reward panel's claim.
    static constexpr int kRewardGold = 500;
    // An item counts only this long (real seconds) after its drop, so it is seen leaving first.
    static constexpr double kPickupGrace = 1.0;
    // The push given to a drop, up and to one side.
    static constexpr float kDropForce = 20000.0f;

    std::vector<Collectable> collectables;
    // The current collection; 4 once all are done.
    int currentIndex = 0;
    // A collection was finished since the last reward check.
    bool collectionFinished = false;
    bool generateable = false;
    int generateableCountdown = 15;
    // Real time of the last drop.
    double generateTime = -1e9;
    RoutineHandle genCR;

    Ref<GameObject> collectEffect, collectEffect2, collectRewardPanel;
    Ref<GameObject> collectRewardEgg, collectRewardKey, collectRewardNal, collectRewardStar;
    // The collections row and its panel (opened from the menu's collection icon).
    Ref<GameObject> collectionsPanel;

    // Whether the collections may open now: only from the menu's start page, not over a level
    // (plugged in at set-up by game/flow).
    std::function<bool()> menuShowing;

    void awake() override;

    void init();
    void startGenerateableProcess();
    void generateItem(GameObject* destroyed);
    void collectItem(GameObject* item);
    void checkCompletedAction();
    void claimReward();
    void openCollections();
    void closeCollections();
    // The second collect burst (a prize opened), at `at`.
    void spawnCollectEffect2(Vec3 at);

    bool allFinished() const { return currentIndex >= kCollections; }
    Collectable* current();
    // For the driver's state: the current index, each collection's count and goal, and
    // the items lying in play.
    nlohmann::json report() const;

private:
    Routine generateableProcess();
    void showPicked(GameObject* item, Vec3 at);
};

} // namespace zumbrel
