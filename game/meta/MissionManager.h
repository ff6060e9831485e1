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

    // Missions come with their own feature; nothing to prepare before then.
    void init() {}
    bool hasCurrentMission() const;
    // The doubled mission reward comes with the missions.
    void closeMissionPanelAfterAds() {}
    void increaseGoldenPathComplete();
    void increasecurrentCastleCollect();
    void increasecurrentHunt(const std::string& enemyName);
};

} // namespace zumbrel
