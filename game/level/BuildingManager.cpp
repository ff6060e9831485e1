/*
 * Decides from the saved level whether a level ends at a building and which one, keeps the count
 * of won flags, and leads from a fallen building to the level-end panel. isProper and
 * getProperBuilding read the same list, threshold and period, which applyRemote may renumber or
 * replace. showRewardPanel raises rewardPending and holds play; each way out of the panel hides
 * it, lowers rewardPending and then opens the level end. Changes to the flag count go through
 * save, which also refreshes the button's text.
 */
#include "game/level/BuildingManager.h"
#include "game/core/RemoteValues.h"

#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/scene/Operations.h"
#include "engine/ui/Text.h"
#include "game/ads/AdPolicy.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PermData.h"
#include "game/core/RemoteDataManager.h"
#include "game/core/SavedNumber.h"
#include "game/core/SavedRecords.h"
#include "platform/Store.h"

namespace zumbrel {

// claimCastleBoosterAdsReward is not registered here: it runs from the rewarded ad's callback.
void BuildingManager::awake() {
    Operations<BuildingManager> ops("BuildingManager", this);
    ops.add("claim", &BuildingManager::claim);
    ops.add("loseGiftButton", &BuildingManager::loseGiftButton);
    ops.add("claimCastleBoosterFree", &BuildingManager::claimCastleBoosterFree);
    ops.add("claimCastleBoosterAdsToWatch", &BuildingManager::claimCastleBoosterAdsToWatch);
}

int BuildingManager::savedLevel() const {
    GlobalVariables& hub = theHub();
    return hub.permData->savedLevel;
}

void BuildingManager::init() {
    // The castle button gives way when the gift takes the castle's place, even with buildings on.
    if (GameObject* b = mainButton.get())
        b->setActive(RemoteDataManager::getData("buildingon") == 1 && RemoteDataManager::getData("nocastleyesgift") != 1);
    collectedFlags = saved::collectedFlags.read();
    setText();
}

void BuildingManager::renumber() {
    // Spreads the list over every fourth level: entries 0, 1 and 2 appear at 4, 8 and 12. Past
    // level 57 the period takes over, so the next building levels are 60, 64 and so on.
    for (size_t i = 0; i < buildings.size(); ++i) buildings[i].appearIndex = 4 * static_cast<int>(i) + 4;
    randomLevelThreshold = 57;
    randomLevelPeriod = 4;
}

void BuildingManager::initNew() { renumber(); }

void BuildingManager::initNew2() {
    // buildings2 is copied and stays as it was, so a repeated call gives the same list. The copy
    // brings its own appearIndex values, hence the renumbering after it.
    buildings = buildings2;
    renumber();
}

// Up to and including the threshold a level must match an entry's appearIndex; above it the period
// decides. After renumber, 8 matches the second entry, 9 matches none, and 60 passes as a multiple
// of 4.
bool BuildingManager::isProper() const {
    if (RemoteDataManager::getData("buildingon") != 1) return false;
    const int s = savedLevel();
    if (s <= randomLevelThreshold) {
        for (const Building& b : buildings)
            if (b.appearIndex == s) return true;
        return false;
    }
    // The check for a positive period comes first, so a period of 0 means no buildings instead of
    // a division by zero.
    return randomLevelPeriod > 0 && s % randomLevelPeriod == 0;
}

// Above the threshold each call draws afresh, so two calls on one level can give different
// buildings: ask once and keep the answer. Below it the first entry with a matching index wins,
// and no match gives null.
GameObject* BuildingManager::getProperBuilding() const {
    const int s = savedLevel();
    if (s > randomLevelThreshold) {
        if (buildings.empty()) return nullptr;
        return buildings[static_cast<size_t>(Random::global().range(0, static_cast<int>(buildings.size())))].building.get();
    }
    for (const Building& b : buildings)
        if (b.appearIndex == s) return b.building.get();
    return nullptr;
}

void BuildingManager::increaseFlag() {
    callHook(hooks.flagWon, "BuildingManager.flagWon");
    // The saturating add keeps a full counter from wrapping round.
    collectedFlags = saturatingAdd(collectedFlags, 1, 0);
    save();
}

void BuildingManager::decreaseFlag() {
    collectedFlags -= 1;
    save();
}

void BuildingManager::save() {
    saved::collectedFlags.write(collectedFlags);
    setText();
}

void BuildingManager::setText() {
    if (GameObject* t = mainButtonText.get())
        if (auto* text = t->getComponent<Text>()) text->setText(std::to_string(collectedFlags));
}

void BuildingManager::showRewardPanel() {
    // Raised at once, not after the routine's one-second wait, so the ball is already protected
    // while the panel is still to come.
    rewardPending = true;
    callHook(hooks.holdPlay, "BuildingManager.holdPlay");
    startRoutine(waitAndshowRewardPanel());
}

// When rewardPanel is the hub's gift pack panel, the hub opens it and the plain activation below
// is skipped. The test that rewardPanel exists matters: two missing panels would otherwise compare
// equal and take the gift's path.
Routine BuildingManager::waitAndshowRewardPanel() {
    co_await WaitForSeconds(1.0f);
    GlobalVariables& hub = theHub();
    callHook(hooks.hideCombo, "BuildingManager.hideCombo");
    // The gift pack is set up afresh each time it comes: its buttons and prizes from the last
    // time must not show.
    if (rewardPanel.get() && rewardPanel.get() == hub.giftPackPanel.get()) {
        hub.openLevelEndGiftPanel();
        co_return;
    }
    if (GameObject* p = rewardPanel.get()) p->setActive(true);
}

namespace {
// A free function, so it reaches the manager through the hub. The pending mark is lowered before
// the level-end panel opens.
void hideAndEnd(const Ref<GameObject>& panel) {
    if (GameObject* p = panel.get()) p->setActive(false);
    theHub().buildingManager->rewardPending = false;
    theHub().showLevelEndPanel();
}
} // namespace

void BuildingManager::claim() { hideAndEnd(rewardPanel); }
void BuildingManager::loseGiftButton() { hideAndEnd(rewardPanel); }

void BuildingManager::claimCastleBoosterFree() {
    if (GameObject* p = rewardPanel.get()) p->setActive(false);
    rewardPending = false;
    GlobalVariables& hub = theHub();
    // Granted before the level-end panel opens; this free claim gives the mallet for 1 level, the
    // one paid with an ad for 3.
    callHook(hooks.grantMallet, "BuildingManager.grantMallet", 1);
    hub.showLevelEndPanel();
}

void BuildingManager::claimCastleBoosterAdsToWatch() {
    GlobalVariables& hub = theHub();
    // The ad can finish after this manager is gone, so the callback holds a Ref and drops the
    // reward in that case.
    Ref<BuildingManager> self(this);
    hub.adPolicy->showRewarded(RewardedPlacement::castleMallet, [self] {
        if (BuildingManager* m = self.get()) m->claimCastleBoosterAdsReward();
    });
}

void BuildingManager::claimCastleBoosterAdsReward() {
    if (GameObject* p = rewardPanel.get()) p->setActive(false);
    rewardPending = false;
    GlobalVariables& hub = theHub();
    callHook(hooks.grantMallet, "BuildingManager.grantMallet", 3);
    hub.showLevelEndPanel();
}

// The order counts: init refreshes the button and the flags, then the numbering is applied, then
// the boss buildings replace the list. With both values on, the boss buildings stand, numbered by
// the same rule.
void BuildingManager::applyRemote(const RemoteValues& values) {
    init();
    if (values.on("giftpack2")) initNew();
    if (values.on("bossbuildings")) initNew2();
}

} // namespace zumbrel
