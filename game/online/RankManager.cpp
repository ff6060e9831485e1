/*
 * Drives the world-rank screens: takes the player's nick, builds the scrollable board and shows
 * rank changes. The rank button and the level end branch on PermData's nickEntered, to the nick
 * panel or to the board. openBoard draws the cached board through initList(), which also decides
 * whether a server fetch is due; a ScoreResult runs through setRank and the row builder and ends
 * in a delayed scroll to the player's row. A submitted nick is written to PermData before the
 * server answers, so the three reply methods close the panel, release it, or put the old nick
 * back.
 */
#include "game/online/RankManager.h"
#include "game/core/RemoteValues.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/Operations.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/AdPolicy.h"
#include "game/core/HubHelpers.h"
#include "game/core/PermData.h"
#include "game/gameplay/PlayerControl.h"
#include "game/online/NetworkManager.h"
#include "game/services/Analytics.h"
#include "platform/JsonRecord.h"
#include "platform/NickRules.h"

namespace zumbrel {

using namespace hub_detail;


namespace {

// True for an empty string too, since all_of holds on an empty range, so an unfilled cache skips
// the JSON read. The unsigned char parameter keeps bytes above 127 from reaching isspace as
// negative values, which is undefined.
bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

void setTextColor(GameObject* obj, const std::string& text, Color color) {
    if (!obj) return;
    if (auto* t = obj->getComponent<Text>()) {
        t->setText(text);
        t->color = color;
    }
}

void stopBallDamageEffect() {
    if (PlayerControl* ball = theHub().playerControl()) ball->stopDamageEffect();
}

// Climbs two levels, container to viewport to view, and yields null as soon as one is absent. The
// board must keep this nesting for the layout rebuild and SnapTo to find the scroll view.
ScrollView* scrollViewOf(GameObject* container) {
    GameObject* viewport = container ? container->parent() : nullptr;
    GameObject* view = viewport ? viewport->parent() : nullptr;
    return view ? view->getComponent<ScrollView>() : nullptr;
}

} // namespace

void RankManager::awake() {
    Operations<RankManager> ops("RankManager", this);
    ops.add("rankButtonClickAction", &RankManager::rankButtonClickAction);
    ops.add("enterNickButtonAction", &RankManager::enterNickButtonAction);
    ops.add("closeNickArea", &RankManager::closeNickArea);
    ops.add("closeScoreBoardArea", &RankManager::closeScoreBoardArea);
    ops.add("checkMainRank", &RankManager::checkMainRank);
    // showRanks returns at once unless the flag is up, so the operation raises it first.
    ops.add("showRanks", [this] {
        showRank = true;
        showRanks();
    });
}

void RankManager::start() { showRank = false; }

// --- opening the panels ---

void RankManager::openNickArea(const std::string& bodyText) {
    show(nickArea, true);
    show(scoreboardArea, false);
    if (GameObject* area = nickArea.get()) {
        if (GameObject* b = area->findDeep("body")) setTextColor(b, bodyText, Color::white());
        // Clears what an earlier try may have left: the cover over the input and the alert line.
        show(area->findDeep("disabled"), false);
        show(area->findDeep("alert"), false);
    }
}

void RankManager::openBoard() {
    show(nickArea, false);
    show(loadingScoreBoard, false);
    show(failedScoreBoard, false);
    // The list is filled while the board is still hidden; the board itself follows 0.2 s later.
    initList();
    Ref<GameObject> board = scoreboardArea;
    WaitAndDo(0.2f, [board] { show(board, true); });
}

void RankManager::rankButtonClickAction() {
    Analytics::logEventQuietly("rank_button_clck");
    if (theHub().permData->nickEntered != 1) {
        openNickArea(kRankButtonText);
        return;
    }
    openBoard();
}

void RankManager::showRanks() {
    if (!showRank) return;
    stopBallDamageEffect();
    // Dropped before either panel opens, so a second call for the same level end does nothing.
    showRank = false;
    if (theHub().permData->nickEntered == 1) {
        openBoard();
        return;
    }
    openNickArea(kAfterLevelTexts[Random::global().range(0, 4)]);
}

void RankManager::closeNickArea() {
    show(nickArea, false);
    if (AdPolicy* ads = theHub().adPolicy.get()) ads->showMenuAd();
}

void RankManager::closeScoreBoardArea() {
    show(scoreboardArea, false);
    if (AdPolicy* ads = theHub().adPolicy.get()) ads->showMenuAd();
}

void RankManager::checkMainRank() {
    // Unlike the rank button, which looks at nickEntered, this asks only whether a nick is stored.
    if (theHub().permData->nick.empty()) {
        Log::debug("***No Nick. Rank did not get");
        return;
    }
    theHub().networkManager->getRankData();
}

// --- the nick ---

void RankManager::nickAlert(const std::string& text, Color color, bool coverInput) {
    GameObject* area = nickArea.get();
    if (!area) return;
    GameObject* alert = area->findDeep("alert");
    show(alert, true);
    setTextColor(alert, text, color);
    show(area->findDeep("disabled"), coverInput);
}

// Checks the nick locally, stores it, then contacts the server. The panel stays open with its
// input covered after the send; enterNickReturnAction, nickSaveDelayed or nickSaveRefused takes it
// from there.
void RankManager::enterNickButtonAction() {
    GameObject* area = nickArea.get();
    if (!area) throw std::runtime_error("no nick panel");
    GameObject* fieldObj = area->findDeep("InputField");
    InputField* field = fieldObj ? fieldObj->getComponent<InputField>() : nullptr;
    const std::string nick = field ? field->text : std::string();
    GameObject* alert = area->findDeep("alert");
    show(alert, true);
    // The server's own rules: a nick it would refuse never leaves the panel waiting.
    const Color red(255, 0, 0, 255);
    switch (text_rules::check(nick, text_rules::kMaxNickChars).verdict) {
    case text_rules::Verdict::Ok: break;
    case text_rules::Verdict::Empty: setTextColor(alert, kFillTheArea, red); return;
    case text_rules::Verdict::TooLong: setTextColor(alert, kNickTooLong, red); return;
    case text_rules::Verdict::NotUtf8:
    case text_rules::Verdict::Forbidden: setTextColor(alert, kNickBadCharacters, red); return;
    }
    setTextColor(alert, "Processing..", Color(0, 255, 0, 255));
    show(area->findDeep("disabled"), true);
    PermData* perm = theHub().permData.get();
    // Both values must be taken before setNick and setNickEntered overwrite them, because
    // nickSaveRefused restores from these two fields.
    nickBeforeEntry_ = perm->nick;
    nickEnteredBefore_ = perm->nickEntered == 1;
    perm->setNick(nick);
    perm->setNickEntered();
    // The nick is already in PermData, so only the high score is passed, with true for a nick
    // entry where saveHiScore passes false.
    theHub().networkManager->updateServer(perm->hiscore, true);
    if (field) field->setText("");
    guarded("***Level Log Err:", [] { Analytics::logEvent("nick_entered"); });
}

void RankManager::enterNickReturnAction() {
    stopBallDamageEffect();
    show(nickArea, false);
    // Counts as a contact already made, so the initList() below draws the cache and starts the
    // hold-back timer instead of sending another fetch.
    ++connectServerAttemptCount;
    Ref<GameObject> board = scoreboardArea;
    WaitAndDo(0.2f, [board] { show(board, true); });
    show(loadingScoreBoard, false);
    show(failedScoreBoard, false);
    initList();
}

// Does nothing when the player has already closed the panel. The stored nick stays, and the false
// uncovers the input so that the panel can be used again.
void RankManager::nickSaveDelayed() {
    if (!showing(nickArea)) return;
    nickAlert(kNickSentLater, Color(255, 200, 0, 255), false);
}

void RankManager::nickSaveRefused() {
    PermData* perm = theHub().permData.get();
    // The refused nick would go with every later save and be refused with it.
    perm->setNick(nickBeforeEntry_);
    // Taken back only for a first entry; a player who had a nick before keeps the flag and still
    // gets the board.
    if (!nickEnteredBefore_) perm->clearNickEntered();
    if (showing(nickArea)) nickAlert(kNickRefused, Color(255, 0, 0, 255), false);
}

void RankManager::saveHiScore(int hiscore) {
    // Recorded before the nick test, so it holds the last score handed in even when nothing goes
    // to the server.
    lastSentHiScore = hiscore;
    if (theHub().permData->nick.empty()) {
        Log::debug("***No Nick. Did not saved");
        return;
    }
    theHub().networkManager->updateServer(hiscore, false);
}

// --- the board ---

void RankManager::initList() {
    // The cached board is drawn before any request, so the last known rows show without waiting.
    // setRank also moves oldRank to the cached rank, which the next rank is then compared with.
    const std::string& cache = theHub().permData->scoreBoard;
    if (!blank(cache)) {
        try {
            const ScoreResult cached = JsonRecord::read<ScoreResult>(cache);
            setRank(cached);
            initList(cached);
        } catch (const std::exception& e) {
            // A cache that does not read shows nothing; the fetch below replaces it.
            Log::debug(std::string("Err: ") + e.what());
        }
    }
    // Fetch limiter: with the counter at 0 a call fetches and counts 1; the next call sends
    // nothing but starts blockConnect; calls during that hold only redraw the cache. When the hold
    // ends the counter is 0 again, so the following call fetches.
    if (connectServerAttemptCount <= 0) {
        theHub().networkManager->getRankData();
        ++connectServerAttemptCount;
    } else if (!connectServerBlocked) {
        connectServerBlocked = true;
        Log::debug("Block Process");
        stopRoutine(csBlocker);
        csBlocker = startRoutine(blockConnect());
    }
}

// Both fields must be reset together: a counter left above 0 would make the next initList() start
// another hold instead of a fetch.
Routine RankManager::blockConnect() {
    for (int i = 0; i < kBlockSteps; ++i) co_await WaitForSeconds(1.0f);
    connectServerBlocked = false;
    connectServerAttemptCount = 0;
}

// Cuts off rather than rounds: 1999 gives 1 and 999 / 100 = 9, so "1.9k". Millions stay in
// thousands: 1250000 becomes "1250.0k".
std::string RankManager::compactScore(int score) {
    if (score < 1000) return std::to_string(score);
    return std::to_string(score / 1000) + "." + std::to_string((score % 1000) / 100) + "k";
}

std::string RankManager::nickText(const std::string& nick) {
    // Counted in characters, not bytes, so a cut never splits a letter.
    size_t chars = 0, cut = nick.size();
    for (size_t i = 0; i < nick.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx; skipping them leaves one count per
        // character. At the first byte of the 13th character chars is 12, so cut marks the end of
        // the twelfth.
        if ((static_cast<unsigned char>(nick[i]) & 0xC0) == 0x80) continue;
        if (chars == 12) cut = i;
        ++chars;
    }
    // Exactly 12 characters leave cut at the full size, so the whole nick stays and still gets the
    // dots.
    if (chars < 12) return nick;
    return nick.substr(0, cut) + "..";
}

// Index 0 gives p = 0.15 and position 0.85; index 5 gives 0.4 and 0.6. From about index 17 on p
// reaches 1 and the position is 0, the bottom.
float RankManager::scrollPositionFor(int index) {
    const float p = std::clamp(static_cast<float>(index) / 20.0f + 0.15f, 0.0f, 1.0f);
    return 1.0f - p;
}

// Fills the children of toppanel by name. The rank text comes separately from counter, because
// rows around the player carry their own place; counter names the row and, with medals on, picks
// the medal child, so 2 shows "rank2".
GameObject* RankManager::makeRow(const ScoreItem& item, const std::string& rankText, bool medals, int counter) {
    GameObject* list = container.get();
    GameObject* row = GameObject::instantiate(scoreBoardContent.get(), list);
    row->setName("row" + std::to_string(counter));
    GameObject* top = row->find("toppanel");
    if (!top) throw std::runtime_error("a board row without its toppanel");
    setText(top->find("score"), compactScore(item.score));
    setText(top->find("name"), nickText(item.nick));
    setText(top->find("rank"), rankText);
    if (item.uid == theHub().permData->uid) {
        top->setLocalScale({1.05f, 1, 0});
        show(top->find("selected"), true);
        show(top->find("selected2"), true);
    }
    if (medals && counter >= 1 && counter <= 3) show(top->find("rank" + std::to_string(counter)), true);
    row->setLocalScale({1, 1, 1});
    return row;
}

// Rebuilds the whole list from nothing. A throw midway ends the build and leaves the rows made so
// far.
void RankManager::initList(const ScoreResult& scoreResult) {
    Log::debug("initListCalled");
    try {
        clearInbox();
        ownRow = nullptr;
        const std::string& uid = theHub().permData->uid;
        int counter = 1;
        for (const ScoreItem& item : scoreResult.top10) {
            GameObject* row = makeRow(item, "#" + std::to_string(counter), true, counter);
            if (!uid.empty() && item.uid == uid) ownRow = row;
            ++counter;
        }
        // The rows around the player overlap the leading rows when the player is near the top:
        // a row already listed there (by its place, or by its uid where the board gives one) is
        // not listed again, so each player shows once.
        const int leading = static_cast<int>(scoreResult.top10.size());
        // With 10 leading rows, a rank of 9 is skipped and 11 goes on to the uid test. Rank 0 also
        // depends on the uid; without one the row is listed.
        auto listedAtTop = [&](const ScoreItem& item) {
            if (item.rank >= 1 && item.rank <= leading) return true;
            if (item.uid.empty()) return false;
            for (const ScoreItem& top : scoreResult.top10)
                if (top.uid == item.uid) return true;
            return false;
        };
        bool separated = false;
        for (const ScoreItem& item : scoreResult.rest) {
            if (listedAtTop(item)) continue;
            // Made only when a further row really follows, so no separator hangs under the leading
            // rows by itself.
            if (!separated) {
                GameObject* separator = GameObject::instantiate(scoreAyrac.get(), container.get());
                separator->setLocalScale({1, 1, 1});
                separated = true;
            }
            GameObject* row = makeRow(item, item.rank != 0 ? "#" + std::to_string(item.rank) : "#", false, counter);
            if (!uid.empty() && item.uid == uid) ownRow = row;
            ++counter;
        }
        if (ScrollView* view = scrollViewOf(container.get())) view->rebuildLayout();
        if (ownRow) startRoutine(scrollTo(ownRow));
    } catch (const std::exception& e) {
        Log::debug(std::string("Err: ") + e.what());
    }
}

// The half second outlasts the 0.2 s after which openBoard shows the board, so the position is set
// on a visible view.
Routine RankManager::scrollTo(Ref<GameObject> row) {
    co_await WaitForSeconds(0.5f);
    SnapTo(row.get());
}

void RankManager::SnapTo(GameObject* target) {
    try {
        if (!target) throw std::runtime_error("no row");
        Log::debug("--->" + target->name());
        // The sibling index counts the separator as a row: with 10 leading rows, the first row
        // after it has index 11.
        const float position = scrollPositionFor(target->siblingIndex());
        ScrollView* view = scrollViewOf(container.get());
        if (!view) throw std::runtime_error("no scroll view");
        view->setVerticalNormalizedPosition(position);
        Log::debug("-->" + std::to_string(1.0f - position));
    } catch (const std::exception&) {
        Log::debug("Err");
    }
}

void RankManager::clearInbox() {
    GameObject* list = container.get();
    if (!list) return;
    // Hidden at once, so the list lays out without them before they go at the frame's end.
    std::vector<GameObject*> rows;
    // Copied first, because setParent(nullptr) takes rows out of the very children list being
    // walked.
    for (const auto& c : list->children()) rows.push_back(c.get());
    for (GameObject* row : rows) {
        row->setActive(false);
        row->setParent(nullptr, false);
        GameObject::destroy(row);
    }
}

void RankManager::setRank(const ScoreResult& scoreResult) {
    try {
        const int r = scoreResult.rank;
        // A smaller number is a better place: going from 120 to 95 shows the up arrows, from 95 to
        // 120 the down arrows, and an equal rank hides both.
        const bool down = oldRank < r, up = r < oldRank;
        show(rankDown, down);
        show(rankDownIngame, down);
        show(rankUp, up);
        show(rankUpIngame, up);
        theHub().permData->setRankVal(r);
        setText(mainRankText, "World Rank: #" + std::to_string(r));
        setText(levelEndRankText, "Rank: #" + std::to_string(r));
        oldRank = r;
        show(mainRankText, true);
    } catch (const std::exception& e) {
        Log::debug(e.what());
    }
}

// Two independent switches: the button and its animated position are shown or hidden separately.
void RankManager::applyRemote(const RemoteValues& values) {
    hub_detail::show(rankButtonInGame, values.on("rankButtonOn"));
    hub_detail::show(rankButtonInGamePosAnim, values.on("rankButtonPositionOn"));
}

} // namespace zumbrel
