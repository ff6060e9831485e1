#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include <string>

#include "engine/Component.h"

namespace zumbrel {

class MissionManager : public Behaviour<MissionManager> {
public:
    Ref<GameObject> missionButton;
    int castleCollects = 0;

    // LATER: missions; nothing to prepare before then.
    void init() {}
    bool hasCurrentMission() const;
    // LATER: missions: the doubled mission reward
    void closeMissionPanelAfterAds() {}
    void increaseGoldenPathComplete();
    void increasecurrentCastleCollect();
    void increasecurrentHunt(const std::string& enemyName);
    // A rank word of a combo chain, once per chain.
    void increaseCurrentCombo(const std::string& theCombo);
    // LATER: missions: the mission panel's contents
    void initPanel() {}
    // LATER: missions: a fuel mini-game won with the top prize
    void increasecurrentCompleteFuelGame() {}
};

} // namespace zumbrel
