// The world rank: the texts of scores and nicks, the board's rows, the scroll to the own row,
// the fetch limiter, the nick entry and the rank arrows.

#include "game/online/OnlineFixture.h"

#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "platform/JsonRecord.h"

namespace zumbrel::test {
namespace {

// Checks the world rank from its text helpers up to the panels the player sees. The helpers are
// static and run without a game; the other tests start in the menu with the start-up requests
// already cleared. Rows, scrolling and arrows are checked by handing a ScoreResult straight to the
// manager, while the fetch and nick tests press buttons by handler name and let the staged server
// answer. A press changes the panel at once and the server's answer only counts after settle(), so
// several tests look both before and after it.
constexpr const char* kBoardPath = "/api/basic/zumbrel/start/get/";

TEST(RankTexts, CompactScores) {
    // The decimals are cut, not rounded: 1999 gives 1.9k and not 2.0k. Below 1000 the number stays
    // as it is.
    const std::pair<int, const char*> cases[] = {{0, "0"},        {999, "999"},       {1000, "1.0k"},
                                                 {1999, "1.9k"},  {12345, "12.3k"}, {25040, "25.0k"}};
    for (const auto& [score, text] : cases) EXPECT_EQ(RankManager::compactScore(score), text) << score;
}

TEST(RankTexts, NicksOfTwelveCharactersOrMoreAreCut) {
    // Twelve is both the shortest length that is marked as cut and the number of letters kept, so
    // a nick of exactly twelve keeps all its letters and still gets the two dots.
    const std::pair<const char*, const char*> cases[] = {
        {"ElevenChars", "ElevenChars"},
        {"TwelveCharsX", "TwelveCharsX.."},
        {"ThirteenChars", "ThirteenChar.."},
        // Counted in letters: twelve two-byte letters are cut after the twelfth, not mid-letter.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.."},
        {"", ""}};
    for (const auto& [nick, text] : cases) EXPECT_EQ(RankManager::nickText(nick), text) << nick;
}

TEST(RankTexts, ScrollPositions) {
    // Each row lowers the position by 0.05 from 0.85: row 10 gives 0.85 - 0.5 = 0.35. Row 17
    // reaches 0, and later rows are held there, as row 40 would come out at -1.15.
    const std::pair<int, float> cases[] = {{0, 0.85f}, {10, 0.35f}, {16, 0.05f}, {17, 0.0f}, {40, 0.0f}};
    for (const auto& [index, position] : cases)
        EXPECT_NEAR(RankManager::scrollPositionFor(index), position, 1e-5) << index;
}

class RankManagerTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        toMenu();
    }
    // The texts of one row's "toppanel".
    std::string rowText(GameObject* row, const char* part) {
        // Only for rows with a toppanel. The separator has none, and this chain would go through a
        // null pointer.
        GameObject* o = row->find("toppanel")->find(part);
        return o->getComponent<Text>()->text;
    }
    // False both for a part the row lacks and for one that is switched off. The row itself must
    // have a toppanel.
    bool rowPart(GameObject* row, const std::string& part) {
        GameObject* o = row->find("toppanel")->find(part);
        return o && o->activeSelf();
    }
    // In the container's order. initList replaces the rows, so pointers taken before it must not
    // be used afterwards; ask again.
    std::vector<GameObject*> rows() {
        std::vector<GameObject*> out;
        for (const auto& c : rank().container->children()) out.push_back(c.get());
        return out;
    }
    // Fills the field without submitting it. The nick is only judged when enterNickButtonAction is
    // invoked.
    void typeNick(const std::string& nick) {
        rank().nickArea->findDeep("InputField")->getComponent<InputField>()->setText(nick);
    }
};

TEST_F(RankManagerTest, BuildsMedalRowsTheSeparatorAndTheOwnRowAndScrollsToIt) {
    ScoreResult result;
    // The rank members of the leading rows are ignored: their place counts.
    for (int i = 0; i < 3; ++i) {
        ScoreItem item;
        item.rank = 40 + i;
        item.uid = "top" + std::to_string(i);
        item.nick = "Top" + std::to_string(i);
        item.score = 30000 - i * 1000;
        result.top10.push_back(item);
    }
    for (int i = 0; i < 8; ++i) {
        ScoreItem item;
        // The first of these rows has rank 0, which must show as a bare "#"; the next has 101.
        item.rank = i == 0 ? 0 : 100 + i;
        item.uid = i == 7 ? perm().uid : "r" + std::to_string(i);
        item.nick = "Rest" + std::to_string(i);
        item.score = 500 - i;
        result.rest.push_back(item);
    }
    rank().initList(result);
    runner->step();
    const auto list = rows();
    // Three leading rows, the separator and eight others make 12. Row i of the rest is therefore
    // list[4 + i], and the player's own, i = 7, is list[11].
    ASSERT_EQ(list.size(), 12u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rowText(list[i], "rank"), "#" + std::to_string(i + 1));
        // Just one of the three medals is on, the one for the row's place.
        for (int m = 1; m <= 3; ++m) EXPECT_EQ(rowPart(list[i], "rank" + std::to_string(m)), m == i + 1);
    }
    EXPECT_EQ(rowText(list[0], "score"), "30.0k");
    EXPECT_EQ(list[3]->find("toppanel"), nullptr) << "the separator";
    EXPECT_EQ(rowText(list[4], "rank"), "#") << "a rank of 0";
    EXPECT_EQ(rowText(list[5], "rank"), "#101");
    EXPECT_FALSE(rowPart(list[5], "rank1"));
    EXPECT_TRUE(rowPart(list[11], "selected"));
    EXPECT_TRUE(rowPart(list[11], "selected2"));
    EXPECT_FALSE(rowPart(list[10], "selected"));
    EXPECT_FLOAT_EQ(list[11]->find("toppanel")->localScale().x, 1.05f);

    auto* view = rank().container->parent()->parent()->getComponent<ScrollView>();
    ASSERT_NE(view, nullptr);
    // The scroll comes some time after initList, so a position set here is still overwritten
    // within 0.6 s. Row 11 ends at 0.85 - 0.55 = 0.30, far enough from 1 to show that the view
    // moved.
    view->setVerticalNormalizedPosition(1);
    runner->runSeconds(0.6);
    EXPECT_NEAR(view->verticalNormalizedPosition(), RankManager::scrollPositionFor(11), 1e-5);

    // A board without the player's row scrolls nowhere.
    result.rest.pop_back();
    rank().initList(result);
    view->setVerticalNormalizedPosition(1);
    runner->runSeconds(0.6);
    EXPECT_EQ(view->verticalNormalizedPosition(), 1.0f);
    // The 12 rows of before less the player's own; had the old rows stayed, there would be 23.
    EXPECT_EQ(rows().size(), 11u) << "the old rows are gone";
}

TEST_F(RankManagerTest, APlayerNearTheTopIsListedOnce) {
    // The player fourth of five: the board's rows around the player repeat places 2 to 5.
    ScoreResult result;
    for (int i = 0; i < 5; ++i) {
        ScoreItem item;
        // The other uids are empty, so the repeated players cannot be recognised by uid. Their
        // places, 2 to 5, all lie within the five leading rows, so none of them is left to list
        // below.
        item.uid = i == 3 ? perm().uid : "";
        item.nick = i == 3 ? "Me" : "Top" + std::to_string(i);
        item.score = 5000 - i * 100;
        result.top10.push_back(item);
    }
    for (int place = 2; place <= 5; ++place) {
        // The list counts from 0, so place 2 is top10[1]. The copies carry their place in rank,
        // which the leading rows leave unset.
        ScoreItem item = result.top10[place - 1];
        item.rank = place;
        result.rest.push_back(item);
    }
    rank().initList(result);
    runner->step();
    const auto list = rows();
    int mine = 0;
    // The toppanel is tested first, because rowText cannot be called on a separator.
    for (GameObject* row : list)
        if (row->find("toppanel") && rowText(row, "name") == "Me") ++mine;
    EXPECT_EQ(mine, 1) << "the own row twice";
    EXPECT_EQ(list.size(), 5u) << "five players, no separator before nothing";
    EXPECT_TRUE(rowPart(list[3], "selected"));
}

TEST_F(RankManagerTest, TheFetchLimiterLetsOneFetchThroughInTenSeconds) {
    // Without an entered nick the button would open the nick panel, and there would be no board
    // fetch to limit.
    perm().setNick("Ray");
    perm().setNickEntered();
    ASSERT_TRUE(HandlerRegistry::invoke("RankManager", "rankButtonClickAction"));
    settle();
    ASSERT_TRUE(HandlerRegistry::invoke("RankManager", "rankButtonClickAction"));
    settle();
    EXPECT_EQ(server.requestsTo(kBoardPath).size(), 1u);
    EXPECT_TRUE(log.contains("Block Process"));
    // The window runs from the first fetch: 9.5 s is still inside it, and 0.6 s more makes 10.1 s.
    // The tries refused in between, the second press and the call at 9.5 s, do not lengthen it.
    runner->runSeconds(9.5);
    // Called without an argument, initList asks the server and passes the same limiter as the
    // button. Called with a result, it builds the rows from that.
    rank().initList();
    settle();
    EXPECT_EQ(server.requestsTo(kBoardPath).size(), 1u);
    runner->runSeconds(0.6);
    rank().initList();
    settle();
    EXPECT_EQ(server.requestsTo(kBoardPath).size(), 2u);
    // The reply fills the board and the rank texts.
    EXPECT_TRUE(shown("scoreboardArea"));
    EXPECT_EQ(rows().size(), 4u);
    EXPECT_EQ(rank().mainRankText->getComponent<Text>()->text, "World Rank: #7");
    EXPECT_EQ(rank().levelEndRankText->getComponent<Text>()->text, "Rank: #7");
}

TEST_F(RankManagerTest, ANickOfSpacesIsRefusedAndAGoodOneIsSavedAsTyped) {
    // A stored high score, so the save that goes out with the nick can be seen to carry it.
    perm().setAndSaveHiScore(777);
    ASSERT_TRUE(HandlerRegistry::invoke("RankManager", "rankButtonClickAction"));
    EXPECT_TRUE(shown("nickArea"));
    EXPECT_EQ(rank().nickArea->findDeep("body")->getComponent<Text>()->text, RankManager::kRankButtonText);

    typeNick("   ");
    ASSERT_TRUE(HandlerRegistry::invoke("RankManager", "enterNickButtonAction"));
    Text* alert = rank().nickArea->findDeep("alert")->getComponent<Text>();
    EXPECT_EQ(alert->text, "Fill the area!");
    EXPECT_EQ(alert->color, Color(255, 0, 0, 255));
    settle();
    EXPECT_TRUE(server.requestsTo("/api/basic/zumbrel/save").empty());

    typeNick("  Ray");
    ASSERT_TRUE(HandlerRegistry::invoke("RankManager", "enterNickButtonAction"));
    // All of this is set by the press itself, before the server has answered: the text, the nick,
    // its entered flag and the cover over the card.
    EXPECT_EQ(alert->text, "Processing..");
    // The leading spaces stay. Trimming only decides whether the nick is accepted, not what is
    // saved.
    EXPECT_EQ(perm().nick, "  Ray");
    EXPECT_EQ(perm().nickEntered, 1);
    EXPECT_TRUE(shown("nickArea/card/disabled"));
    settle();
    const auto saves = server.requestsTo("/api/basic/zumbrel/save");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_NE(saves[0].body.find(R"("nick":"  Ray")"), std::string::npos);
    EXPECT_NE(saves[0].body.find(R"("score":777,)"), std::string::npos);
    // The answer opens the board from the fresh cache without fetching again.
    runner->runSeconds(0.3);
    EXPECT_FALSE(shown("nickArea"));
    EXPECT_TRUE(shown("scoreboardArea"));
    EXPECT_EQ(rows().size(), 4u);
    EXPECT_TRUE(server.requestsTo(kBoardPath).empty());
}

// A nick the server would refuse never leaves the panel on "Processing..": the panel checks
// with the server's rules (Unicode spaces, direction and control characters, the length).
TEST_F(RankManagerTest, ANickTheServerWouldRefuseIsRefusedOnThePanel) {
    // Nicks made only of spaces count as empty, and the bytes FF and FE cannot occur in UTF-8. 33
    // letters are one more than the 32 that the end of the test sees accepted.
    const std::pair<std::string, const char*> cases[] = {
        {"\u3000\u3000\u3000", RankManager::kFillTheArea},          // full-width spaces
        {"\u00A0 \u2003", RankManager::kFillTheArea},                // no-break and em spaces
        {"Ray\u202Eevil", RankManager::kNickBadCharacters},           // a right-to-left override
        {"Ray\u2066x", RankManager::kNickBadCharacters},              // an isolate
        {"Ray\tTab", RankManager::kNickBadCharacters},                // a control character
        {"\xFF\xFE", RankManager::kNickBadCharacters},               // not UTF-8
        {std::string(33, 'a'), RankManager::kNickTooLong}};
    ASSERT_TRUE(HandlerRegistry::invoke("RankManager", "rankButtonClickAction"));
    Text* alert = rank().nickArea->findDeep("alert")->getComponent<Text>();
    for (const auto& [nick, refusal] : cases) {
        typeNick(nick);
        ASSERT_TRUE(HandlerRegistry::invoke("RankManager", "enterNickButtonAction"));
        EXPECT_EQ(alert->text, refusal) << nick;
        EXPECT_EQ(alert->color, Color(255, 0, 0, 255));
        // The cover belongs to a save under way; a refusal on the panel must leave it off so that
        // another nick can be typed.
        EXPECT_FALSE(shown("nickArea/card/disabled"));
    }
    settle();
    EXPECT_TRUE(server.requestsTo("/api/basic/zumbrel/save").empty());
    EXPECT_EQ(perm().nickEntered, 0);
    // 32 letters after the spaces are trimmed is a nick.
    typeNick("\u3000" + std::string(32, 'a') + " ");
    ASSERT_TRUE(HandlerRegistry::invoke("RankManager", "enterNickButtonAction"));
    EXPECT_EQ(alert->text, "Processing..");
}

TEST_F(RankManagerTest, TheServersRefusalOrSilenceEndsProcessing) {
    // Remembered because the press replaces the nick at once, and a refusal has to put this one
    // back.
    const std::string before = perm().nick;
    ASSERT_TRUE(HandlerRegistry::invoke("RankManager", "rankButtonClickAction"));
    Text* alert = rank().nickArea->findDeep("alert")->getComponent<Text>();

    // Refused: the old nick comes back, the panel says so and takes another.
    server.stage("/api/basic/zumbrel/save", {400, R"({"error":"the nick is longer than 20 characters","status":400})"});
    typeNick("Ray");
    ASSERT_TRUE(HandlerRegistry::invoke("RankManager", "enterNickButtonAction"));
    EXPECT_EQ(alert->text, "Processing..");
    settle();
    // A 400 is final and is not sent again, so the nick taken at the press is rolled back and the
    // panel opens for another.
    EXPECT_EQ(alert->text, RankManager::kNickRefused);
    EXPECT_FALSE(shown("nickArea/card/disabled"));
    EXPECT_TRUE(shown("nickArea"));
    EXPECT_EQ(perm().nick, before);
    EXPECT_EQ(perm().nickEntered, 0);
    // The store is looked at as well, since a flag left at 1 there would come back with the next
    // launch.
    EXPECT_EQ(services->store->intOr("nickEntered", -1), 0);

    // No answer: the panel stops waiting; the save goes when the server is back.
    server.stage("/api/basic/zumbrel/save", {503, "{}"});
    typeNick("Ray");
    ASSERT_TRUE(HandlerRegistry::invoke("RankManager", "enterNickButtonAction"));
    settle();
    // A 503 leaves the save waiting, so the nick is kept this time, and only the cover and the
    // "Processing.." text go.
    EXPECT_EQ(alert->text, RankManager::kNickSentLater);
    EXPECT_FALSE(shown("nickArea/card/disabled"));
    EXPECT_EQ(perm().nick, "Ray");
    server.stage("/api/basic/zumbrel/save", {200, FakeScoreServer::kBoard});
    // Long enough for the first retry, which is due after 2 to 2.5 s.
    runner->runSeconds(2.6);
    settle();
    EXPECT_FALSE(hub().networkManager->pending(NetworkManager::Save::Score));
    // The panel still showed: its answer opens the board.
    runner->runSeconds(0.3);
    EXPECT_FALSE(shown("nickArea"));
    EXPECT_TRUE(shown("scoreboardArea"));
}

TEST_F(RankManagerTest, ArrowsFollowTheRank) {
    struct Case {
        int rank;
        bool up, down;
    };
    // The first rank of a run is always "down" from 0 (the start-up save has already set one here).
    rank().oldRank = 0;
    // A smaller number is a better rank. Each case is compared with the one before it: 0 to 5 is
    // down, 5 to 3 is up, 3 to 3 shows no arrow and 3 to 9 is down, so the order of the list
    // matters.
    for (const Case& c : {Case{5, false, true}, Case{3, true, false}, Case{3, false, false}, Case{9, false, true}}) {
        ScoreResult r;
        r.rank = c.rank;
        rank().setRank(r);
        // The arrow in the menu and the one in the level are separate objects and must agree.
        EXPECT_EQ(rank().rankUp->activeSelf(), c.up) << c.rank;
        EXPECT_EQ(rank().rankUpIngame->activeSelf(), c.up) << c.rank;
        EXPECT_EQ(rank().rankDown->activeSelf(), c.down) << c.rank;
        EXPECT_EQ(rank().rankDownIngame->activeSelf(), c.down) << c.rank;
        EXPECT_EQ(perm().rankVal, c.rank);
        EXPECT_TRUE(shown("mainRankText"));
    }
}

TEST_F(RankManagerTest, ABetterHighScoreIsSentAndItsReplyMovesTheRank) {
    perm().setNick("Ray");
    rank().saveHiScore(2500);
    settle();
    const auto saves = server.requestsTo("/api/basic/zumbrel/save");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_NE(saves[0].body.find(R"("score":2500,)"), std::string::npos);
    EXPECT_EQ(perm().rankVal, 7);
    perm().setNick("");
    // 2600 beats the score just saved, so only the empty nick can hold it back; the count of saves
    // stays at one.
    rank().saveHiScore(2600);
    settle();
    EXPECT_EQ(server.requestsTo("/api/basic/zumbrel/save").size(), 1u);
    EXPECT_TRUE(log.contains("***No Nick. Did not saved"));
}

} // namespace
} // namespace zumbrel::test
