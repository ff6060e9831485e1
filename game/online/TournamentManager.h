#pragma once
// The tournament: races against four simulated opponents whose results add up to a tournament
// score kept on the score server. This manager owns the menu entry, the tournament panel with
// the server's board, the remaining time, the opponents drawn for the next race and the race
// buttons; the not-enough-ticket and not-enough-gold panels; and the end-of-tournament reward
// when the server starts a new tournament. The race itself is TournamentRace's, the saved
// standing (score, tournament number and end, carried points) TournamentProgress's.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "game/core/Hook.h"
#include "game/online/TournamentProgress.h"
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
    // A tournament that ends with more than this earns the end-of-tournament gold.
    static constexpr int kEndRewardThreshold = 9000;
    static constexpr int kEndRewardGold = 2000;
    static constexpr int kNotEnoughGoldReward = 500;
    static constexpr int kDrawLimit = 20;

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
    Ref<GameObject> notLoadedYet, notLoadedYetTicket;
    // End of a tournament.
    Ref<GameObject> tournamentEndPanel;
    std::vector<Opponent> opponents;

    // The saved standing.
    TournamentProgress progress;

    std::vector<Opponent> currentOpponents;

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

    // Panel.
    void buttonClickAction();
    void closeTournamentPanel() { closeTournamentPanel(false); }
    void closeTournamentPanel(bool ad);
    void getTournamentData();
    void fillTournamentPanel(const ScoreResult& result);
    void fillCurrentOpponents();
    // "1d 1h" for 90 000 seconds; parts go negative past the end.
    static std::string remainingTimeText(int64_t seconds);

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

    void appearAndDisappear(GameObject* obj, float time);
    RoutineHandle WaitAndDo(float time, std::function<void()> call) { return waitAndDo(time, std::move(call)); }

private:
    void popRows();
};

} // namespace zumbrel
