#pragma once
// Missions: from saved level 15 on the player always has one. The list set with the scene is
// served in order; after its last entry each new mission is a random entry with a random goal,
// without end. The current mission's progress is saved at every step, so it survives restarts;
// a completed mission is claimed on the mission panel, once or twice over after a rewarded ad.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/meta/Mission.h"

namespace zumbrel {

class RemoteValues;

class MissionManager : public Behaviour<MissionManager> {
public:
    // The missions button (missionsOn), and the button's look and the current mission for the first menu.
    void applyRemote(const RemoteValues& values);

    // The saved level from which missions are open.
    static constexpr int kUnlockLevel = 15;

    // The list, set with the scene. Its records are changed in place; the list itself never
    // grows once the scene is built, so currentMission may point into it.
    std::vector<Mission> missions;
    Mission* currentMission = nullptr;
    int currentMissionIndex = 0;
    int currentMissionRandomIndex = 0;
    // The play-time countdown has been started since the app started.
    bool initedOnce = false;
    RoutineHandle countdownCR;
    // Seconds the running countdown has left (0 when none runs), for the panel and the driver.
    int countdownLeft = 0;

    Ref<GameObject> missionPanel, missionLockedPanel, missionButton, redAlert;
    // The button's two looks; locktext says from which level missions open.
    Ref<GameObject> unlockback, unlockimg, lockback, lockimg, locktext;
    Ref<GameObject> completedIconTick, shining, claimButton, claimButtonAd, gotItButton;
    // Gold and points, points only, gold only; each with "goldtxt" and/or "pointtxt".
    Ref<GameObject> prizeArea1, prizeArea2, prizeArea3;
    Ref<GameObject> menuSkinNotLoadedYet;
    // The stars that fly to the score when a points prize is paid.
    Ref<GameObject> pointEffect;

    void awake() override;

    void init();
    void initPanel();
    void buttonClickEvent();
    void closeMissionPanel() { closeMissionPanel(1); }
    void closeMissionPanel(int factor);
    void closeMissionPanelAds();
    void closeMissionPanelAfterAds() { closeMissionPanel(2); }
    void closeLockedPanel();
    void assignMission();
    bool isCompleted() const;
    void checkMissionFinished();
    bool currentMissionNull() const { return currentMission == nullptr; }
    bool hasCurrentMission() const { return !currentMissionNull(); }
    Mission* getCurrentMission() const { return currentMission; }
    void saveCurrent();
    void startCountdown();
    void missionCompleted();
    void resetAll();
    // The current mission for the driver's state: kind, progress, goal (a play-time mission
    // counts seconds), its place in the list, whether it is completed; null without one.
    nlohmann::json report() const;

    // Progress reported by play, each for the current mission (nothing without one).
    void increaseCurrentCombo(const std::string& theCombo);
    void increasecurrentHunt(const std::string& enemyName);
    void increasecurrentCastleCollect();
    void increaseGoldenPathComplete();
    void increasecurrentCompleteFuelGame();

private:
    Routine timer(int seconds);
    void showCurrentArea();
    void fillPrizeAreas();
    void showLockedLook(bool locked);
    void stopCountdown();
    void giveRandomGoal(Mission& m);
    int savedLevel() const;
};

} // namespace zumbrel
