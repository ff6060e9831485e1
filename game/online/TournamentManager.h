#pragma once
// The tournament: races against four simulated opponents whose results add up to a tournament
// score kept on the score server. This manager owns the menu entry, the tournament panel with
// the server's board, the remaining time, the opponents drawn for the next race and the race
// buttons; the race start, its countdown and the live place; the end-of-race panel with its
// gold, points and doubled claim; and the end-of-tournament reward when the server starts a new
// tournament. The race level itself is built by the level generator and prepared by the hub.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "game/core/Hook.h"
#include "game/core/SavedRecords.h"
#include "platform/ScoreRecords.h"

namespace zumbrel {

class RemoteValues;

// One entry of the opponents' catalogue: the template carrying a look (sprite, colours, trail,
// optionally a first child as a decoration) and the picture for the panel's opponent row.
struct Opponent {
    Ref<GameObject> opponentPrefab;
    Ref<GameObject> menuImage;
};

class TournamentManager : public Behaviour<TournamentManager> {
public:
    // The running tournament's data, the unlock level shown on the lock, the button.
    void applyRemote(const RemoteValues& values);

    // Gold and tournament points of a finished race, by final place 1 to 5.
    static constexpr int kRewards[5] = {100, 100, 90, 80, 50};
    static constexpr int kRacePoints[5] = {1000, 800, 600, 500, 400};
    // A tournament that ends with more than this earns the end-of-tournament gold.
    static constexpr int kEndRewardThreshold = 9000;
    static constexpr int kEndRewardGold = 2000;
    static constexpr int kNotEnoughGoldReward = 500;
    static constexpr int kTicketsPerRace = 1;
    static constexpr int kCountdownStart = 3;
    static constexpr int kDrawLimit = 20;
    static constexpr const char* kDefaultEndDate = saved::kDefaultTournamentEndDate;

    // Menu entry and panel.
    Ref<GameObject> tournamentButton;
    Ref<GameObject> tournamentPanel;
    Ref<GameObject> lockedText, lockedImg, unlockedText, unlockedImg, tournamentRed;
    Ref<GameObject> placeName1, placeName2, placeName3;
    std::vector<Ref<GameObject>> subPlaces;
    Ref<GameObject> remainingText, loadingtext;
    Ref<GameObject> opponentArea, opponentFinding, opponentReady;
    Ref<GameObject> raceButtonFree, raceButtonTicket, raceButtonGold, raceButton;
    Ref<GameObject> ticketReminder;
    // The player's tickets, shown over the race button of a ticket race.
    Ref<GameObject> ticketText;
    Ref<GameObject> notEnoughGoldPanel, notEnoughGoldText, notEnoughTicketPanel, notEnoughTicketText;
    Ref<GameObject> notLoadedYet, notLoadedYetTicket, raceAdNotLoadedYet, notLoadedYet2;
    Ref<GameObject> countdownText;
    // End of a race, and end of a tournament.
    Ref<GameObject> endOfTournamentPanel, rankText, rewardGoldText, rewardStarText, crownImg;
    Ref<GameObject> tournamentEndPanel;
    // The race level.
    std::vector<Ref<GameObject>> placedOpponents;
    std::vector<Ref<GameObject>> startPoints;
    Ref<GameObject> startPoint, spawnPoint;
    std::vector<Ref<GameObject>> endPoints;
    Ref<GameObject> bottomCollider;
    std::vector<Opponent> opponents;

    // Saved state.
    int tournamentScore = 0;
    int storedTournamentId = 0;
    // Points of races finished after the known tournament's end ("tournamentCarry"): they belong
    // to the next tournament, whose number the server has not told us yet.
    int tournamentCarry = 0;
    std::string tournamentEndDate = kDefaultEndDate;
    DateTime tournamentEndDateVal;

    std::vector<Opponent> currentOpponents;
    std::vector<std::string> currentNames;
    int myRank = 5;
    int countDownInt = kCountdownStart;
    bool endOfRace = false;
    int reward = 0;
    int racePoint = 0;
    RoutineHandle rankCR, countdownCR;

    // What the tournament asks of the menu, plugged in at set-up (game/flow/FloorHooks.cpp).
    struct Hooks {
        // The armor goes off for a race and back on after it: its button follows.
        std::function<void()> armorButtonChanged;
        // The menu's start page shows.
        std::function<bool()> menuShowing;
        // The menu's START: the next level is laid out and, unless a race follows, played.
        std::function<void(bool raceFollows)> startFromMenu;
        // The first level's climbing hint goes (it is not for a race).
        std::function<void()> hideMainTutorial;
        // Back to the menu with no ad.
        std::function<void()> backToMenu;
        // `panel` closes as a quit to the menu does, with no sound.
        std::function<void(GameObject* panel)> closePanel;
    } hooks;

    void awake() override;
    void start() override;

    // Menu entry.
    void init();
    void hideAndInitEntry();
    void showTicketReminder();
    void disableOpponents();
    void enableOpponents();

    // Panel.
    void buttonClickAction();
    void closeTournamentPanel() { closeTournamentPanel(false); }
    void closeTournamentPanel(bool ad);
    void getTournamentData();
    void fillTournamentPanel(const ScoreResult& result);
    void fillCurrentOpponents();
    // "1d 1h" for 90 000 seconds; parts go negative past the end.
    static std::string remainingTimeText(int64_t seconds);
    // True when the known tournament has ended by the device's UTC clock.
    bool knownTournamentOver() const;

    // Race.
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

    // Tickets and gold.
    void showNotEnoughTicketPanel();
    void closeNotEnoughTicketPanel();
    void notEnoughTicketAds();
    void notEnoughTicketAfterAds();
    void showNotEnoughGoldPanel();
    void closeNotEnoughGoldPanel();
    void notEnoughGoldAds();
    void notEnoughGoldAfterAds();

    // End of a tournament.
    void showTournamentEndPanel();
    void collectTournamentEndAction();

    // Saved keys.
    void increaseScore(int incVal);
    void saveScore();
    void saveTournamentId();
    void saveTournamentEndDate(const std::string& val);
    void saveCarry();
    int tournamentId() const { return storedTournamentId; }

    // Called by the hub's level road.
    void setBottomColliderEnabled(bool enabled);
    void appearAndDisappear(GameObject* obj, float time);
    RoutineHandle WaitAndDo(float time, std::function<void()> call) { return waitAndDo(time, std::move(call)); }

private:
    Routine countdownProcess();
    Routine rankProcess();
    Routine respawnProcess();
    void sendScore();
    // Adds a race's points where they belong: this tournament's score, or the carry for the next
    // when the race ended after this one's end.
    void addRacePoints(int points);
    bool ticketRace() const;
    void placeRacers();
    void openGates();
    void popRows();

    // The last race's points went to the carry.
    bool lastRaceCarried_ = false;
    // The tournament whose end we already asked the server about (once per tournament).
    int askedAfterEndOf_ = 0;
};

} // namespace zumbrel
