#pragma once
// One entry of the mission list: its display area, prize, and the goal and progress of each
// mission kind. A goal above 0 makes the mission one of that kind. The current mission is one
// of the list's records, changed in place; its progress goes to the store at every step.

#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace zumbrel {

class Mission {
public:
    // The mission's area on the panel, with the texts "missiontext" and "missionval".
    Ref<GameObject> missionArea;
    int goldReward = 0;
    int pointReward = 0;
    // The rank word of a combo that counts for a combo mission.
    std::string comboname;
    // The enemy (object name) that counts for a hunt mission.
    std::string enemyname;
    // A play-time mission's time has run out.
    bool playTimeCompleted = false;

    int targetCombo = 0, targetPlaytime = 0, targetHunt = 0, targetCastleCollect = 0;
    int targetCompleteGoldenPath = 0, targetCompleteFuelGame = 0;
    // currentPlaytime is never advanced: the countdown sets playTimeCompleted instead.
    int currentCombo = 0, currentPlaytime = 0, currentHunt = 0, currentCastleCollect = 0;
    int currentCompleteGoldenPath = 0, currentCompleteFuelGame = 0;
    int index = 0;

    // The kind table: each step of a kind this mission has is counted and saved at once.
    void increaseCurrentCombo(const std::string& theCombo);
    void increasecurrentHunt(const std::string& name);
    void increasecurrentCastleCollect();
    void increasecurrentCompleteGoldenPath();
    void increasecurrentCompleteFuelGame();

    bool isPlayTime() const { return targetPlaytime > 0; }
    // Castle collect, combo, fuel game, golden path, hunt (the first with a goal reached), else
    // whether the play time has run out.
    bool isCompleted() const;
    // What the panel says: the goal in words and the progress.
    std::string targetText() const;
    std::string progressText() const;

    // The JSON of the saved progress: a fresh record carrying only the goals, the progress and
    // playTimeCompleted, members named after the fields.
    std::string toJson() const;
    // The twelve goal and progress numbers of a saved JSON text; nothing (with a log line) for a
    // text that is not such an object.
    static std::optional<Mission> fromJson(const std::string& text);
    // Writes "currentMissionJson".
    void saveCurrent() const;
    // Copies the twelve goal and progress fields of `other`.
    void init(const Mission& other);
    // Clears playTimeCompleted and the six progress counters.
    void reset();
};

} // namespace zumbrel
