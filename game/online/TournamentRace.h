#pragma once
// A tournament race against four simulated opponents: its start from the panel (free, for a
// ticket or for an ad), the countdown, the live place, the ball's return after a fall, and the
// end-of-race panel with its gold, points and doubled claim. The race level itself is built by
// the level generator and prepared by the hub. Its operations are registered under
// "TournamentManager", the owner name the scene's bindings and the driver scripts use.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace zumbrel {

class TournamentRace : public Behaviour<TournamentRace> {
public:
    // Gold and tournament points of a finished race, by final place 1 to 5.
    static constexpr int kRewards[5] = {100, 100, 90, 80, 50};
    static constexpr int kRacePoints[5] = {1000, 800, 600, 500, 400};
    static constexpr int kTicketsPerRace = 1;
    static constexpr int kCountdownStart = 3;

    // The race level.
    std::vector<Ref<GameObject>> placedOpponents;
    std::vector<Ref<GameObject>> startPoints;
    Ref<GameObject> startPoint, spawnPoint;
    std::vector<Ref<GameObject>> endPoints;
    Ref<GameObject> bottomCollider;
    Ref<GameObject> countdownText;
    // The end of a race.
    Ref<GameObject> endOfTournamentPanel, rankText, rewardGoldText, rewardStarText, crownImg;
    // "Ad not ready" notices of the doubled claim and of the race for an ad.
    Ref<GameObject> notLoadedYet2, raceAdNotLoadedYet;

    std::vector<std::string> currentNames;
    int myRank = 5;
    int countDownInt = kCountdownStart;
    bool endOfRace = false;
    int reward = 0;
    int racePoint = 0;
    RoutineHandle rankCR, countdownCR;

    void awake() override;

    void disableOpponents();
    void enableOpponents();
    void raceButtonAction();
    void raceButtonActionAds();
    void raceButtonActionAfterAds();
    void startCountdown();
    void resetCountdown();
    void freezeAll();
    void releaseAll();
    void getMyRank();
    // The place of a ball at `ball` among the racers' heights (its own among them): ties go
    // against the ball.
    static int placeOf(float ball, const std::vector<float>& heights);
    void spawnPlayerAfterDestroyed();
    void endOfRaceProcess();
    void noThanksButton();
    void reward2xButton();
    void reward2xButtonAfterAds();
    void cancelRace();
    void resetProcess();
    GameObject* getRandomEndPoint();
    // Called by the hub's level road.
    void setBottomColliderEnabled(bool enabled);

private:
    Routine countdownProcess();
    Routine rankProcess();
    Routine respawnProcess();
    bool ticketRace() const;
    void placeRacers();
    void openGates();
};

} // namespace zumbrel
