/*
 * Runs one paid mission at a time: gold buys a randomly drawn goal, level wins count towards it,
 * and reaching it pays out booster levels through BoosterManager. The fields hold the running
 * state, with saved copies beside them, so start() loads them before anything is drawn and the
 * activating, counting and locking steps write back what they change. Control enters through
 * unlockMission(), which pays and activates, and levelWon(), which either moves the count or pays
 * and locks. Counting and payment both depend on missionActive being 1, and the three layouts are
 * drawn from the fields, not from the records.
 */
#include "game/rewards/BoosterMissionManager.h"

#include <exception>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/Operations.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameServices.h"
#include "game/core/HubHelpers.h"
#include "game/core/SavedNumber.h"
#include "game/core/PopMarker.h"
#include "game/core/SavedRecord.h"
#include "game/services/Analytics.h"
#include "game/core/PermData.h"
#include "game/gameplay/GoldManager.h"
#include "game/rewards/BoosterManager.h"
#include "platform/Store.h"

namespace zumbrel {

using namespace hub_detail;

namespace {
// Levels, prices, counts and kinds: none of them is below zero.
SavedInt record(const char* key, int def) { return SavedInt(key, def, 0, std::numeric_limits<int>::max()); }
int stored(const char* key, int def) { return record(key, def).read(); }
void store(const char* key, int val) { record(key, 0).write(val); }
// The goals a new mission draws from, and the booster levels each promises.
struct Goal {
    int levels;
    int rewardLevels;
};
// Each reward is five levels below its goal. activateMission() draws the row with a fixed range of
// 3, so a row added here is not drawn until that range grows too.
constexpr Goal kGoals[] = {{25, 20}, {30, 25}, {35, 30}};
} // namespace

void BoosterMissionManager::awake() {
    Operations<BoosterMissionManager> ops("BoosterMissionManager", this);
    // The button passes itself; from the driver the sign pops over the first display's lock.
    ops.add("unlockMission", [this] { unlockMission(lockedArea[0].get()); });
    ops.add("initMissionArea", &BoosterMissionManager::initMissionArea);
    ops.add("applyBoosterLevel", &BoosterMissionManager::applyBoosterLevel);
    ops.add("levelWon", &BoosterMissionManager::levelWon);
}

void BoosterMissionManager::start() {
    Log::debug("*******START CALLED");
    // If a read throws, the fields after it keep the values they had, which the header sets to the
    // same defaults as the ones passed here, and the display is still set up below.
    try {
        currentBoosterPrice = stored("currentBoosterPrice", kUnlockPrice);
        missionActive = stored("missionActive", 0);
        currentBoosterRewardType = stored("currentBoosterRewardType", 1);
        currentBoosterRewardLevel = stored("currentBoosterRewardLevel", 10);
        boosterLevel = stored("misboosterLevel", 1);
        currentBoosterAchievemnt = stored("currMissionAch", 30);
    } catch (const std::exception& e) {
        Log::debug(std::string("Err: ") + e.what());
    }
    // A mission bought with gold stays bought: a restart keeps it running with its progress
    // (a start that locked it again would take the player's 1000 gold for nothing).
    if (missionActive != 1) missionActive = 0;
    initMissionArea();
}

// Being short of gold changes nothing but the sign: the return comes before the batch, so no gold
// or record is touched. The test is strictly less, so a player with exactly 1000 gold can buy and
// ends with 0.
void BoosterMissionManager::unlockMission(GameObject* button) {
    try {
        GlobalVariables& hub = theHub();
        if (hub.permData->gold < kUnlockPrice) {
            if (GameObject* sign = popMarker(wowAnim.get(), button, 0.5f)) {
                GameObject* inner = sign->childCount() > 0 ? sign->child(0) : nullptr;
                GameObject* text = inner && inner->childCount() > 0 ? inner->child(0) : nullptr;
                // The sign is drawn at half size: its own caption size reads there.
                if (auto* t = text ? text->getComponent<Text>() : nullptr) t->setText("Not enough\n gold!");
            }
            return;
        }
        Analytics::logEventQuietly("mission_unlock");
        StoreBatch purchase(GameServices::store);  // the price and the mission, or neither
        hub.goldManager->decreaseGold(kUnlockPrice);
        activateMission();
        // Comes after activateMission() because the picture depends on the reward kind drawn
        // there.
        setMissionImg();
    } catch (const std::exception& e) {
        Log::debug(std::string("Err: ") + e.what());
    }
}

void BoosterMissionManager::activateMission() {
    try {
        for (int i = 0; i < 3; ++i) {
            show(lockedArea[static_cast<size_t>(i)], false);
            show(missionArea[static_cast<size_t>(i)], true);
        }
        // The count starts at 1 because it names the level being played, not the levels won. With
        // a goal of 25, 24 wins bring it from 1 to 25 and the 25th win pays.
        boosterLevel = 1;
        store("misboosterLevel", boosterLevel);
        Random& random = Random::global();
        // The upper bound of range() is exclusive, so this gives 0, 1 or 2, the three rows of
        // kGoals. The reward kind below is drawn the same way: 3 to 8 gives ids 3 to 7.
        const Goal goal = kGoals[random.range(0, 3)];
        currentBoosterAchievemnt = goal.levels;
        currentBoosterRewardLevel = goal.rewardLevels;
        // twspear, twinknive, mallet, protector or protector2: never the plain spear.
        currentBoosterRewardType = random.range(3, 8);
        missionActive = 1;
        store("missionActive", missionActive);
        store("currentBoosterRewardType", currentBoosterRewardType);
        store("currentBoosterRewardLevel", currentBoosterRewardLevel);
        store("currMissionAch", currentBoosterAchievemnt);
        Log::debug("********* MISSION ACTIVATED *****");
        // Needs the new goal and reward already in the fields: a fresh goal of 25 with 20 levels
        // shows "LVL 1/25" and "+20".
        checkBoosterProgress();
    } catch (const std::exception& e) {
        Log::debug(std::string("Err: ") + e.what());
    }
}

// Only the flag is saved. The old count, goal and reward stay in the fields and records until the
// next activateMission() overwrites them, which does no harm because levelWon() ignores them while
// the flag is 0.
void BoosterMissionManager::lockMission() {
    try {
        for (int i = 0; i < 3; ++i) {
            show(lockedArea[static_cast<size_t>(i)], true);
            show(missionArea[static_cast<size_t>(i)], false);
        }
        missionActive = 0;
        store("missionActive", 0);
    } catch (const std::exception& e) {
        Log::debug(std::string("Err: ") + e.what());
    }
}

void BoosterMissionManager::initMissionArea() {
    Log::debug("******initMissionArea" + std::to_string(missionActive));
    try {
        const bool active = missionActive == 1;
        for (int i = 0; i < 3; ++i) {
            show(lockedArea[static_cast<size_t>(i)], !active);
            show(missionArea[static_cast<size_t>(i)], active);
        }
        // The reward picture is drawn only for a running mission, while the progress texts are
        // refreshed in both states, so they match the fields whenever the mission area is shown.
        if (active) setMissionImg();
        checkBoosterProgress();
    } catch (const std::exception& e) {
        Log::debug(std::string("Err: ") + e.what());
    }
}

void BoosterMissionManager::clearArea(GameObject* area) {
    if (!area) return;
    for (const auto& c : area->children()) GameObject::destroy(c.get());
}

// Draws the promised kind in each layout. A layout without the "progressbar/Image" path is skipped
// and the others are still drawn.
void BoosterMissionManager::setMissionImg() {
    try {
        BoosterManager& boosters = *theHub().boosterManager;
        Log::debug("***GET BOOSTER: " + std::to_string(currentBoosterRewardType));
        const auto kind = boosters.getABooster(currentBoosterRewardType);
        for (const Ref<GameObject>& ref : missionArea) {
            GameObject* area = ref.get();
            GameObject* image = area ? area->find("progressbar/Image") : nullptr;
            if (!image) continue;
            GameObject* thearea = image->find("thearea");
            // Cleared before the kind is checked, so repeated calls do not stack pictures, and an
            // id with no booster leaves the place empty instead of showing the previous mission's
            // picture.
            clearArea(thearea);
            if (kind) boosters.fillArea(*kind, image->find("item"), thearea);
        }
    } catch (const std::exception& e) {
        Log::debug(std::string("Err: ") + e.what());
    }
}

void BoosterMissionManager::checkBoosterProgress() {
    try {
        // A goal of 0 gives an empty bar instead of a division by zero. The casts matter: 5 of 25
        // must give 0.2, where whole-number division would give 0 until the goal is reached.
        const float v = currentBoosterAchievemnt == 0
                            ? 0.0f
                            : static_cast<float>(boosterLevel) / static_cast<float>(currentBoosterAchievemnt);
        for (const Ref<GameObject>& s : boosterProgressSlider)
            if (GameObject* o = s.get())
                if (auto* slider = o->getComponent<Slider>()) slider->setValue(v);
        Log::debug("--->" + std::to_string(v));
        const std::string progress = std::to_string(boosterLevel) + "/" + std::to_string(currentBoosterAchievemnt);
        setText(boosterProgressText[0], "LVL " + progress);
        setText(boosterProgressText[1], "LVL " + progress);
        // The third layout shows the bare count, such as "5/25", without the "LVL " prefix of the
        // other two.
        setText(boosterProgressText[2], progress);
        for (const Ref<GameObject>& t : rewardText) setText(t, "+" + std::to_string(currentBoosterRewardLevel));
    } catch (const std::exception& e) {
        Log::debug(std::string("BoosterManager Err:") + e.what());
    }
}

void BoosterMissionManager::applyBoosterLevel() {
    if (missionActive != 1) return;
    boosterLevel = saturatingAdd(boosterLevel, 1, 0);
    store("misboosterLevel", boosterLevel);
    checkBoosterProgress();
}

void BoosterMissionManager::levelWon() {
    if (missionActive != 1) return;
    // `boosterLevel` is the mission's level being played: winning the goal's last one pays.
    if (boosterLevel >= currentBoosterAchievemnt) {
        activateCurrentBooster();
        return;
    }
    applyBoosterLevel();
}

void BoosterMissionManager::activateCurrentBooster() {
    try {
        // Copied first, so the grant and the log use this mission's promise whatever the locking
        // step does to the fields.
        const int kind = currentBoosterRewardType, levels = currentBoosterRewardLevel;
        Log::debug("***BOOSTER MISSION DONE: " + std::to_string(levels) + " levels of " + std::to_string(kind));
        boosterLevelReached = 1;
        StoreBatch reward(GameServices::store);  // the lock and the booster levels, or neither
        // Locked before the grant, so a failing grant cannot pay twice at the next win.
        lockMission();
        theHub().boosterManager->activateABooster(kind, levels);
        Analytics::logEventQuietly("booster_mission_done");
    } catch (const std::exception& e) {
        Log::debug(std::string("Err: ") + e.what());
    }
}

} // namespace zumbrel
