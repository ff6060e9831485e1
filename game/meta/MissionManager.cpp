/*
 * Runs the mission feature: loads the current mission, forwards progress from play to it, pays its
 * prize and moves on to the next. init picks the record from the saved index, or a random one once
 * the list is used up, and lays the saved numbers over it. closeMissionPanel pays a finished
 * mission and calls assignMission, which resets, chooses, saves and shows the next. currentMission
 * points into the missions list, so the list must not grow or shrink while it is in use. Play-time
 * missions also need a routine that counts down and sets their flag, and each change of mission
 * must restart or stop it.
 */
#include "game/meta/MissionManager.h"
#include "game/core/RemoteValues.h"

#include <cstdio>
#include <limits>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/Operations.h"
#include "game/ads/AdPolicy.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/core/PermData.h"
#include "game/core/PopMarker.h"
#include "game/core/SavedNumber.h"
#include "game/core/SavedRecords.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/ScoreManager.h"
#include "game/services/Analytics.h"
#include "game/services/SoundManager.h"
#include "platform/Store.h"

namespace zumbrel {

using hub_detail::setText;
using hub_detail::show;

namespace {

void setChildText(GameObject* parent, const char* child, const std::string& text) {
    // A missing parent, child or Text is skipped quietly, so callers may write a text that an area
    // does not have.
    if (!parent) return;
    if (GameObject* o = parent->findDeep(child))
        if (auto* t = o->getComponent<Text>()) t->setText(text);
}

Store* store() { return GameServices::store; }

} // namespace

void MissionManager::awake() {
    Operations<MissionManager> ops("MissionManager", this);
    ops.add("buttonClickEvent", &MissionManager::buttonClickEvent);
    // Wrapped in a lambda to fix the factor at 1: this way of closing pays the plain prize.
    ops.add("closeMissionPanel", [this] { closeMissionPanel(1); });
    ops.add("closeMissionPanelAds", &MissionManager::closeMissionPanelAds);
    ops.add("closeLockedPanel", &MissionManager::closeLockedPanel);
    ops.add("init", &MissionManager::init);
}

int MissionManager::savedLevel() const { return theHub().permData->savedLevel; }

// --- loading ---

void MissionManager::init() {
    GlobalVariables& hub = theHub();
    // Leaves before anything is loaded, so currentMission stays null and the methods below have to
    // cope with that.
    if (!hub.missionsOn) return;
    if (savedLevel() < kUnlockLevel) {
        showLockedLook(true);
        return;
    }
    showLockedLook(false);
    if (missions.empty()) {
        Log::debug("***no missions in the list");
        return;
    }
    const int size = static_cast<int>(missions.size());
    // Past the list is allowed (every mission done: the random ones follow), past int is not.
    currentMissionIndex = saved::missionIndex.read();
    const std::optional<int64_t> storedRandom = saved::missionRandomIndex.stored();
    if (storedRandom) currentMissionRandomIndex = static_cast<int>(*storedRandom);
    const std::string json = saved::missionJson.read();
    Log::debug("***currentMissionIndex: " + std::to_string(currentMissionIndex));
    Log::debug("***currentMissionJson: " + json);

    // A stored random index outside the list (a shorter list since) counts as none.
    const bool randomKnown = storedRandom && currentMissionRandomIndex >= 0 && currentMissionRandomIndex < size;
    const bool inList = currentMissionIndex >= 0 && currentMissionIndex < size;
    // With ten missions, index 10 is past the list. A usable stored random index is then kept, so
    // a restart returns to the same mission; a new one is drawn and stored only when there is
    // none.
    if (!inList && !randomKnown) {
        currentMissionRandomIndex = Random::global().range(0, size);
        saved::missionRandomIndex.write(currentMissionRandomIndex);
    }
    currentMission = &missions[static_cast<size_t>(inList ? currentMissionIndex : currentMissionRandomIndex)];
    // The text "null" is passed over here; fromJson would refuse it as well, but with a log line.
    if (json != "null")
        if (std::optional<Mission> saved = Mission::fromJson(json)) currentMission->init(*saved);

    showCurrentArea();
    fillPrizeAreas();

    // init can run again in a session, for instance from applyRemote. initedOnce then keeps a
    // running countdown from starting over, and clearing it for other kinds lets the next
    // play-time mission start its own.
    if (!currentMission->isPlayTime()) {
        initedOnce = false;
        stopCountdown();
    } else if (!initedOnce) {
        startCountdown();
    }
}

void MissionManager::showLockedLook(bool locked) {
    for (const Ref<GameObject>* o : {&lockback, &lockimg, &locktext}) show(*o, locked);
    for (const Ref<GameObject>* o : {&unlockback, &unlockimg}) show(*o, !locked);
}

void MissionManager::showCurrentArea() {
    guarded("mission area", [&] {
        // Every area is hidden first, so the previous mission's area does not stay up beside the
        // new one.
        for (Mission& m : missions) show(m.missionArea, false);
        if (!currentMission) return;
        GameObject* area = currentMission->missionArea.get();
        setChildText(area, "missiontext", currentMission->targetText());
        // A running play-time countdown shows what is left of it.
        const bool counting = currentMission->isPlayTime() && !currentMission->playTimeCompleted && countdownLeft > 0;
        char left[32];
        // 125 seconds left shows as 2:05 LEFT. The text is written only when this method runs; the
        // timer does not refresh it.
        std::snprintf(left, sizeof left, "%d:%02d LEFT", countdownLeft / 60, countdownLeft % 60);
        setChildText(area, "missionval", counting ? std::string(left) : currentMission->progressText());
        show(area, true);
    });
}

void MissionManager::fillPrizeAreas() {
    if (!currentMission) return;
    const int gold = currentMission->goldReward, points = currentMission->pointReward;
    // A mission without a prize leaves the areas as they were.
    if (gold <= 0 && points <= 0) return;
    // Gold with points uses prizeArea1, points alone prizeArea2, gold alone prizeArea3: 50 gold
    // and 0 points opens the third.
    GameObject* shown = gold > 0 ? (points > 0 ? prizeArea1.get() : prizeArea3.get()) : prizeArea2.get();
    for (const Ref<GameObject>* a : {&prizeArea1, &prizeArea2, &prizeArea3}) show(*a, a->get() == shown);
    setChildText(shown, "goldtxt", std::to_string(gold));
    setChildText(shown, "pointtxt", std::to_string(points) + "pts");
}

void MissionManager::initPanel() {
    showCurrentArea();
    checkMissionFinished();
}

void MissionManager::checkMissionFinished() {
    const bool done = isCompleted();
    // The tick, the shine and both claim buttons appear together, and gotItButton only in their
    // absence, so the panel offers either a claim or a plain way out.
    for (const Ref<GameObject>* o : {&completedIconTick, &shining, &claimButton, &claimButtonAd}) show(*o, done);
    show(gotItButton, !done);
}

bool MissionManager::isCompleted() const { return currentMission && currentMission->isCompleted(); }

// --- the panel ---

void MissionManager::buttonClickEvent() {
    if (savedLevel() < kUnlockLevel) {
        Analytics::logEventQuietly("mission_locked_click");
        show(missionLockedPanel, true);
        return;
    }
    Analytics::logEventQuietly("mission_unlocked_click");
    // Reaching level 15 in this session: the first mission is loaded on the spot.
    if (!currentMission) init();
    show(redAlert, false);
    // Filled before it is shown, so the panel does not open with the texts and buttons of an
    // earlier visit.
    initPanel();
    show(missionPanel, true);
    fillPrizeAreas();
}

void MissionManager::closeLockedPanel() { show(missionLockedPanel, false); }

void MissionManager::closeMissionPanel(int factor) {
    // An unfinished mission only has its panel closed: nothing is paid and the mission stays
    // current. This also covers a null currentMission, so the code below may use the pointer.
    if (!isCompleted()) {
        show(missionPanel, false);
        Log::debug("Tamamlanmadi");
        return;
    }
    GlobalVariables& hub = theHub();
    // The claim is one saved step: the prize and the next mission, or none of it.
    StoreBatch claim(store());
    // Guarded so that a failing sound cannot stop the payment.
    guarded("mission reward sound", [&] { hub.soundManager->playReward(); });
    const int gold = currentMission->goldReward, points = currentMission->pointReward;
    // Only the prize goes to the total: the last level's points were added when it ended.
    if (points > 0) hub.scoreManager->addAndupdateHiScore(points * factor);
    if (gold > 0) hub.goldManager->increaseGold(gold * factor);
    show(missionPanel, false);

    // Shown afresh, so a burst still on screen starts over.
    auto pointBurst = [this] {
        show(pointEffect, false);
        show(pointEffect, true);
    };
    if (gold >= 1) {
        hub.showGoldEffect();
        // When both are paid, the points burst waits half a second and follows the gold effect.
        if (points >= 1) waitAndDo(0.5f, pointBurst);
    } else if (points >= 1) {
        pointBurst();
    }
    waitAndDo(1.5f, [this] { show(redAlert, true); });
    // Comes after the payment because it moves currentMission on. It also runs inside the batch's
    // scope, so its writes belong to the same claim.
    assignMission();
}

void MissionManager::closeMissionPanelAds() {
    GlobalVariables& hub = theHub();
    if (hub.adPolicy->isRewardedReady()) {
        Analytics::logEventQuietly("rewarded_mission2x");
    } else {
        popInAndOut(menuSkinNotLoadedYet.get(), 0.7f);
    }
    Ref<MissionManager> self(this);
    // The request goes out whether or not an ad is ready; readiness only decides between the event
    // and the notice above. The callback holds a Ref because this object may be gone by the time
    // it runs.
    hub.adPolicy->showRewarded(RewardedPlacement::missionDouble, [self] {
        if (MissionManager* m = self.get()) m->closeMissionPanelAfterAds();
    });
}

// --- the next mission ---

void MissionManager::assignMission() {
    if (missions.empty()) return;
    if (currentMission) {
        // Progress has to go before the next choice: the random draw may pick this same record
        // again, and its old count would complete it at once.
        currentMission->reset();
        resetAll();
    }
    // The event counts from 1, so finishing index 0 logs mission_finished_1.
    const int finished = currentMissionIndex + 1;
    Analytics::logEventQuietly("mission_finished_" + std::to_string(finished));

    // Keeps growing past the end of the list. With ten missions, finishing index 9 gives 10, and
    // from then on each next mission is drawn at random.
    currentMissionIndex += 1;
    const int size = static_cast<int>(missions.size());
    if (currentMissionIndex < size) {
        currentMission = &missions[static_cast<size_t>(currentMissionIndex)];
    } else {
        currentMissionRandomIndex = Random::global().range(0, size);
        saved::missionRandomIndex.write(currentMissionRandomIndex);
        currentMission = &missions[static_cast<size_t>(currentMissionRandomIndex)];
        // Done before showing and saving, so the panel text and the stored JSON both carry the new
        // goal.
        giveRandomGoal(*currentMission);
    }
    showCurrentArea();
    saveCurrent();
    if (currentMission->isPlayTime()) {
        // Started without asking initedOnce, unlike in init: a new mission needs its full time
        // even if the last one was a play-time mission too.
        startCountdown();
    } else {
        // As loading does for a mission that is not a play-time one.
        initedOnce = false;
        stopCountdown();
    }
    fillPrizeAreas();
}

// Redraws only the first goal above 0, so the mission keeps its kind. The list's own record is
// changed; after a restart the drawn goal comes back from the saved JSON through Mission::init.
void MissionManager::giveRandomGoal(Mission& m) {
    Random& r = Random::global();
    // Ranges are inclusive; R(a, b) stops below b.
    if (m.targetCastleCollect > 0) m.targetCastleCollect = r.range(2, 5);
    else if (m.targetCombo > 0) m.targetCombo = r.range(1, 5);
    else if (m.targetCompleteFuelGame > 0) m.targetCompleteFuelGame = r.range(1, 4);
    else if (m.targetCompleteGoldenPath > 0) m.targetCompleteGoldenPath = r.range(1, 4);
    else if (m.targetHunt > 0) m.targetHunt = r.range(2, 4);
    else if (m.targetPlaytime > 0) m.targetPlaytime = r.range(8, 12);
}

void MissionManager::saveCurrent() {
    // Index and progress are written together because init pairs them: the JSON has no usable
    // index, so an old index would put these numbers on the wrong record.
    saved::missionIndex.write(currentMissionIndex);
    if (currentMission) currentMission->saveCurrent();
}

void MissionManager::resetAll() {
    for (Mission& m : missions) m.reset();
}

// --- the play-time countdown ---

void MissionManager::startCountdown() {
    try {
        // Stops any earlier timer first; two running at once would both lower countdownLeft and
        // finish the mission early.
        stopCountdown();
        if (!currentMission) throw std::runtime_error("no current mission");
        initedOnce = true;
        // The goal is in minutes and the timer in seconds: 8 becomes 480.
        countdownCR = startRoutine(timer(currentMission->targetPlaytime * 60));
    } catch (const std::exception& e) {
        Log::debug(std::string("startCountdown Error: ") + e.what());
    }
}

void MissionManager::stopCountdown() {
    stopRoutine(countdownCR);
    countdownCR.reset();
    // A leftover value would make showCurrentArea and report take the countdown for a running one.
    countdownLeft = 0;
}

// Lowers the shared countdownLeft once a second, which is how the panel and report see the time
// left. A goal of 0 skips the loop and completes straight away, while a routine stopped midway
// does not reach missionCompleted.
Routine MissionManager::timer(int seconds) {
    countdownLeft = seconds;
    while (countdownLeft > 0) {
        Log::debug("***Time Mission Secs: " + std::to_string(countdownLeft));
        co_await WaitForSeconds(1.0f);
        countdownLeft -= 1;
    }
    missionCompleted();
}

void MissionManager::missionCompleted() {
    Log::debug("***Time Mission Completed!");
    // Sets the flag in memory only and saves nothing. It lands on whatever mission is current,
    // which is why assignMission must not leave an old timer running.
    if (currentMission) currentMission->playTimeCompleted = true;
}

nlohmann::json MissionManager::report() const {
    if (!currentMission) return nullptr;
    const Mission& m = *currentMission;
    struct Kind {
        const char* name;
        int goal, progress;
    };
    const int playGoal = m.targetPlaytime * 60;
    // Play time is reported in seconds. For a goal of 8 minutes with 300 seconds left, that is 480
    // - 300 = 180 played; with no countdown running and the flag unset it is 0.
    const int played = m.playTimeCompleted ? playGoal : (countdownLeft > 0 ? playGoal - countdownLeft : 0);
    const Kind kinds[] = {{"castleCollect", m.targetCastleCollect, m.currentCastleCollect},
                          {"combo", m.targetCombo, m.currentCombo},
                          {"fuelGame", m.targetCompleteFuelGame, m.currentCompleteFuelGame},
                          {"goldenPath", m.targetCompleteGoldenPath, m.currentCompleteGoldenPath},
                          {"hunt", m.targetHunt, m.currentHunt},
                          {"playTime", playGoal, played}};
    nlohmann::json j = {{"index", currentMissionIndex}, {"completed", m.isCompleted()},
                        {"gold", m.goldReward}, {"points", m.pointReward}};
    for (const Kind& k : kinds) {
        // Only the first kind with a goal is reported. A mission without goals gets no kind, goal
        // or progress member at all.
        if (k.goal <= 0) continue;
        j["kind"] = k.name;
        j["goal"] = k.goal;
        j["progress"] = k.progress;
        break;
    }
    return j;
}

// --- progress from play ---

void MissionManager::increaseCurrentCombo(const std::string& theCombo) {
    // Play may report steps before a mission is loaded, as when missions are off or still locked.
    // The mission itself drops steps that are not of its kind.
    if (currentMission) currentMission->increaseCurrentCombo(theCombo);
}

void MissionManager::increasecurrentHunt(const std::string& enemyName) {
    if (currentMission) currentMission->increasecurrentHunt(enemyName);
}

void MissionManager::increasecurrentCastleCollect() {
    if (currentMission) currentMission->increasecurrentCastleCollect();
}

void MissionManager::increaseGoldenPathComplete() {
    if (currentMission) currentMission->increasecurrentCompleteGoldenPath();
}

void MissionManager::increasecurrentCompleteFuelGame() {
    if (currentMission) currentMission->increasecurrentCompleteFuelGame();
}


void MissionManager::applyRemote(const RemoteValues& values) {
    hub_detail::show(missionButton, values.on("missionsOn"));
    // init looks at hub.missionsOn, not at values, so the hub's flag has to be up to date before
    // this call. The guard keeps a failed load from reaching the caller, with the button already
    // set.
    guarded("missions init", [&] { init(); });
}

} // namespace zumbrel
