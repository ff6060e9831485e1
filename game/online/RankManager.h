#pragma once
// The world rank: the nick a player enters once, the scrollable board built from the score
// server's reply (the leading rows with medals, a separator, the rows around the player with the
// player's own row highlighted and scrolled to), the rank texts and arrows of the menu and the
// level-complete screen, and the score sent whenever the high score changes. All traffic goes
// through NetworkManager.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/render/Color.h"
#include "platform/ScoreRecords.h"

namespace zumbrel {

class RemoteValues;

class RankManager : public Behaviour<RankManager> {
public:
    // The in-level rank button and its animated position.
    void applyRemote(const RemoteValues& values);

    Ref<GameObject> mainRankText;
    Ref<GameObject> levelEndRankText;
    Ref<GameObject> rankUp;
    Ref<GameObject> rankDown;
    Ref<GameObject> rankUpIngame;
    Ref<GameObject> rankDownIngame;
    Ref<GameObject> rankButtonInGame;
    Ref<GameObject> rankButtonInGamePosAnim;
    // The board's list; its parent's parent carries the scroll view.
    Ref<GameObject> container;
    Ref<GameObject> scoreBoardContent;
    Ref<GameObject> scoreAyrac;
    Ref<GameObject> loadingScoreBoard;
    Ref<GameObject> failedScoreBoard;
    Ref<GameObject> nickArea;
    Ref<GameObject> scoreboardArea;

    static constexpr const char* kRankButtonText =
        "Compete with players from around the world. Enter your nick to see your world rank.";
    static constexpr const char* kAfterLevelTexts[4] = {
        "Your score is awesome! Enter your nick and see your world rank!",
        "Good job! Did you check your world rank?",
        "Fantastic! You've already outstripped many of other players. Let's check the leaderboard",
        "Perfect! You are going to be the champion! Keep going and see your world rank"};
    // Game seconds the limiter holds further fetches back, in one-second steps.
    static constexpr int kBlockSteps = 10;
    // What the nick panel says when it will not take a nick, or the server could not.
    static constexpr const char* kFillTheArea = "Fill the area!";
    static constexpr const char* kNickTooLong = "At most 32 letters!";
    static constexpr const char* kNickBadCharacters = "Some characters cannot be used!";
    static constexpr const char* kNickRefused = "This nick was refused. Try another!";
    // The nick is kept and goes out when the server answers again.
    static constexpr const char* kNickSentLater = "No connection. Sent later!";

    // The board is about to show after this level end.
    bool showRank = false;
    int connectServerAttemptCount = 0;
    bool connectServerBlocked = false;
    RoutineHandle csBlocker;
    int oldRank = 0;
    // The last score handed to saveHiScore, for tests and the driver.
    int lastSentHiScore = -1;
    // The player's own row of the last board built (absent when the board had none).
    Ref<GameObject> ownRow;

    void awake() override;
    void start() override;

    void rankButtonClickAction();
    void showRanks();
    void enterNickButtonAction();
    void enterNickReturnAction();
    // The nick's save could not reach the server: the panel stops waiting; the save is kept
    // and goes out when the server answers again.
    void nickSaveDelayed();
    // The server refused the nick: the previous nick comes back and the panel says so.
    void nickSaveRefused();
    void closeNickArea();
    void closeScoreBoardArea();
    void checkMainRank();
    void initList();
    void initList(const ScoreResult& scoreResult);
    void setRank(const ScoreResult& scoreResult);
    void saveHiScore(int hiscore);
    void clearInbox();
    void SnapTo(GameObject* target);
    RoutineHandle WaitAndDo(float time, std::function<void()> call) { return waitAndDo(time, std::move(call)); }

    // 12345 → "12.3k"; below 1000 the plain number.
    static std::string compactScore(int score);
    // Nicks of 12 characters or more show their first 12 and "..".
    static std::string nickText(const std::string& nick);
    // The scroll position that brings the row at `index` of the list into view (1 = top).
    static float scrollPositionFor(int index);

private:
    GameObject* makeRow(const ScoreItem& item, const std::string& rankText, bool medals, int counter);
    void openNickArea(const std::string& bodyText);
    void openBoard();
    Routine blockConnect();
    Routine scrollTo(Ref<GameObject> row);
    void nickAlert(const std::string& text, Color color, bool coverInput);

    // The nick before the one on its way, for a refusal to put back.
    std::string nickBeforeEntry_;
    bool nickEnteredBefore_ = false;
};

} // namespace zumbrel
