#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include <vector>

#include "engine/Component.h"

namespace zumbrel {

class TournamentManager : public Behaviour<TournamentManager> {
public:
    Ref<GameObject> tournamentButton;
    Ref<GameObject> tournamentPanel;
    Ref<GameObject> lockedText;
    Ref<GameObject> bottomCollider;
    // The racers on the track; enemies of a race aim at the nearest.
    std::vector<Ref<GameObject>> placedOpponents;

    void resetProcess();
    void endOfRace();
    // LATER: races (the online game): the entry on the start bar
    void hideAndInitEntry() {}
    // LATER: races (the online game): the ticket reminder
    void showTicketReminder() {}
    void endOfRaceProcess();
    // LATER: races (the online game): the rewards of the race's ads
    void notEnoughGoldAfterAds() {}
    void reward2xButtonAfterAds() {}
    void raceButtonActionAfterAds() {}
    void notEnoughTicketAfterAds() {}
    void setBottomColliderEnabled(bool enabled);
    int tournamentId() const;
    void getTournamentData();
    void spawnPlayerAfterDestroyed();
};

} // namespace zumbrel
