// The tournament and its races: the texts of the panel, the tournament number's rules, the ticket
// panel, a race's start, place, rewards and abandonment, and the opponents' flicks, catch-up,
// respawn, breaking and looks.

#include "game/online/OnlineFixture.h"

#include <set>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "game/level/AreaManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "platform/LocalAdNetwork.h"
#include "game/online/NameGenerator.h"
#include "game/online/OpponentController.h"
#include "game/online/TournamentRace.h"
#include "game/ads/AdPolicy.h"
#include "game/gameplay/PlayerControl.h"
#include "game/level/BuildingManager.h"
#include "game/level/LevelGenerator.h"
#include "game/online/InternetManager.h"
#include "game/online/TournamentManager.h"

namespace zumbrel::test {
namespace {

// Checks the tournament from its panel and its number to the races run for it, mostly by calling
// the manager and the race directly. The opening tests need no game and cover the helpers for
// texts, places, flicks and names. Later ones set the stored number, the score and the staged
// replies first, and many then let startRace() bring a race past its countdown. The score and the
// number live in progress and in the store, and tests compare both. A reply can lead to another
// save or board read, so settle() comes before the final checks.
TEST(TournamentTexts, RemainingTime) {
    // Whole days and hours, each cut towards zero: 90000 s is 25 h and shows as one day and one
    // hour, while 86399 s is a second short of a day. Past the end both parts carry their own
    // minus sign.
    const std::pair<int64_t, const char*> cases[] = {
        {90000, "1d 1h"}, {0, "0d 0h"}, {86399, "0d 23h"}, {-3600, "0d -1h"}, {-90000, "-1d -1h"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TournamentManager::remainingTimeText(seconds), text) << seconds;
}

TEST(TournamentPlace, ByHeightWithTiesAgainstTheBall) {
    struct Case {
        float ball;
        std::vector<float> opponents;
        int place;
    };
    // The place is one more than the number of opponents level with the ball or above it: at 2.5
    // the opponents at 3 and 4 are above, which makes third.
    const Case cases[] = {{10, {1, 2, 3, 4}, 1}, {0, {1, 2, 3, 4}, 5}, {2.5f, {1, 2, 3, 4}, 3},
                          // Level with an opponent counts as behind it.
                          {3, {1, 2, 3, 4}, 3}, {4, {4, 4, 4, 4}, 5}};
    for (const Case& c : cases) {
        std::vector<float> heights = c.opponents;
        // The list also holds the ball's own height, so placeOf must not take the ball for an
        // opponent level with itself.
        heights.push_back(c.ball);
        EXPECT_EQ(TournamentRace::placeOf(c.ball, heights), c.place) << c.ball;
    }
}

TEST(OpponentFlick, ReachIsCutToFiveUnits) {
    struct Case {
        Vec3 to;
        float strength;
        Vec2 force;
    };
    // Along each axis the force is distance times strength times 20000, after the way to the
    // target is shortened to 5 units: 5 x 0.35 x 20000 = 35000. The target at (3, 4) is exactly 5
    // away and is not shortened: 3 x 0.3 x 20000 = 18000.
    const Case cases[] = {{{0, 10, 0}, 0.35f, {0, 35000}},  // ten away pulls like five away
                          {{0, 5, 0}, 0.35f, {0, 35000}},   // the strongest flick
                          {{0, 5, 0}, 0.25f, {0, 25000}},   // the weakest at full reach
                          {{3, 4, 0}, 0.3f, {18000, 24000}}, {{0, 2, 0}, 0.3f, {0, 12000}}};
    for (const Case& c : cases) {
        const Vec2 f = OpponentController::flickForce({0, 0, 0}, c.to, c.strength);
        EXPECT_NEAR(f.x, c.force.x, 0.5f);
        EXPECT_NEAR(f.y, c.force.y, 0.5f);
    }
}

TEST(OpponentNames, FourDistinctFromTheCatalogue) {
    const std::vector<std::string> all = NameGenerator::names();
    ASSERT_EQ(all.size(), 46u);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 46u);
    for (const std::string& n : all) EXPECT_LE(n.size(), 12u) << n;
    // A fixed seed makes the 200 draws below the same in each run. A repeated name might turn up
    // only now and then, so a single draw would show little.
    Random::global().seed(3);
    for (int i = 0; i < 200; ++i) {
        const std::vector<std::string> four = NameGenerator().getRandom4Name();
        ASSERT_EQ(four.size(), 4u);
        EXPECT_EQ(std::set<std::string>(four.begin(), four.end()).size(), 4u);
    }
}

class TournamentTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        toMenu();
    }
    TournamentManager& t() { return *hub().tournamentManager; }
    TournamentRace& race() { return *hub().tournamentRace; }
    int gold() { return perm().gold; }
    std::string text(const Ref<GameObject>& obj) { return obj->getComponent<Text>()->text; }
    bool inRace() { return hub().levelMode == LevelMode::TournamentRace; }
    void remote(const char* key, int value) { services->remoteConfig->setFetchedAndActivated(key, value); }
    // A race started from the opened panel, run past its countdown.
    void startRace() {
        // Opening the panel asks the server about the tournament, and settle() lets that answer in
        // before the race begins. The 3.5 s after the press outlast the countdown from 3.
        t().buttonClickAction();
        settle();
        runner->runSeconds(1.5);
        race().raceButtonAction();
        runner->runSeconds(3.5);
        settle();
    }
    OpponentController& opponent(size_t i) {
        // at() throws for an opponent that was not placed, instead of reading past the end of the
        // list.
        return *race().placedOpponents.at(i)->getComponent<OpponentController>();
    }
    std::vector<std::string> tournamentSaves() {
        std::vector<std::string> bodies;
        for (const auto& r : server.requestsTo("/api/basic/zumbrel/savetrnmnt")) bodies.push_back(r.body);
        return bodies;
    }
};

TEST_F(TournamentTest, ANewTournamentNumberResetsTheScoreAndPaysAboveNineThousand) {
    struct Case {
        int storedId, replyId, score;
        bool endPanel;
        int scoreAfter, idAfter;
    };
    // A reset needs a stored number that is not 0 and is lower than the reply's. It sets the score
    // to 0, and the end panel shows only if the score was above 9000. With any other pair the new
    // number is taken and the score stays.
    const Case cases[] = {{7, 8, 9500, true, 0, 8},
                          {7, 8, 9000, false, 0, 8},     // exactly 9000 earns nothing
                          {0, 8, 9500, false, 9500, 8},  // the first number known: no reset
                          {8, 7, 3000, false, 3000, 7},  // a lower number is taken as it is
                          {8, 8, 3000, false, 3000, 8}};
    for (const Case& c : cases) {
        // The panel, the number and the score are all set anew, so a row inherits nothing from the
        // one before.
        t().tournamentEndPanel->setActive(false);
        t().progress.storedTournamentId = c.storedId;
        t().progress.tournamentScore = c.score;
        t().progress.saveScore();
        server.clearRequests();
        ScoreResult reply;
        reply.tournamentId = c.replyId;
        t().fillTournamentPanel(reply);
        settle();
        EXPECT_EQ(shown("tournamentEndPanel"), c.endPanel) << c.storedId << " " << c.score;
        EXPECT_EQ(t().progress.tournamentScore, c.scoreAfter) << c.storedId << " " << c.score;
        EXPECT_EQ(t().progress.tournamentId(), c.idAfter);
        EXPECT_EQ(services->store->intOr("tournamentId", -1), c.idAfter);
        EXPECT_EQ(services->store->intOr("tournamentScore", -1), c.scoreAfter);
        // The table's rule once more: a reset sends one save, and that save carries score 0 to the
        // server.
        const bool reset = c.storedId != 0 && c.storedId < c.replyId;
        const auto saves = tournamentSaves();
        EXPECT_EQ(saves.size(), reset ? 1u : 0u);
        // Rows without a reset have no save to look at, and the EXPECT above does not stop the
        // test if one is lacking.
        if (!saves.empty()) {
            EXPECT_NE(saves[0].find("\"score\":0,"), std::string::npos) << saves[0];
        }
    }
}

TEST_F(TournamentTest, TheEndOfTournamentRewardPaysTwoThousand) {
    t().progress.storedTournamentId = 7;
    t().progress.tournamentScore = 9500;
    ScoreResult reply;
    reply.tournamentId = 8;
    t().fillTournamentPanel(reply);
    // Read after the reply has been handled, so the 2000 must come from the collect action and not
    // from the reset.
    const int before = gold();
    ASSERT_TRUE(HandlerRegistry::invoke("TournamentManager", "collectTournamentEndAction"));
    EXPECT_EQ(gold(), before + 2000);
    EXPECT_FALSE(shown("tournamentEndPanel"));
}

TEST_F(TournamentTest, AReplyWithoutANumberKeepsTheStoredOne) {
    t().progress.storedTournamentId = 7;
    // An empty reply names no tournament. Taken as a number it would overwrite the 7, and a later
    // reply would be compared with the wrong one.
    t().fillTournamentPanel(ScoreResult{});
    EXPECT_EQ(t().progress.tournamentId(), 7);
}

TEST_F(TournamentTest, TheBoardAndTheRemainingTimeFillThePanel) {
    ScoreResult reply;
    reply.tournamentId = 3;
    // The server's text carries minutes only (read as hh:mm:40): a minute more keeps it past 25 h.
    reply.tournamentEndDate = deviceClock().now().addSeconds(90060).format().substr(0, 16);
    reply.top10 = {ScoreItem{}, ScoreItem{}};
    reply.top10[0].nick = "Ada";
    reply.top10[1].nick = "Bo";
    ScoreItem me;
    me.rank = 12;
    // The player's own uid is what marks this row as selected below.
    me.uid = perm().uid;
    me.nick = perm().nick;
    me.score = 12345;
    reply.rest = {me};
    t().fillTournamentPanel(reply);
    EXPECT_EQ(text(t().remainingText), "1d 1h");
    EXPECT_EQ(text(t().placeName1), "Ada");
    EXPECT_EQ(text(t().placeName2), "Bo");
    GameObject* row = t().subPlaces[0]->find("toppanel");
    // Scores use the same short form as the world rank, so 12345 shows as 12.3k, but the place
    // stands here without a "#".
    EXPECT_EQ(row->find("score")->getComponent<Text>()->text, "12.3k");
    EXPECT_EQ(row->find("rank")->getComponent<Text>()->text, "12");
    EXPECT_TRUE(row->find("selected")->activeSelf());
    EXPECT_EQ(services->store->stringOr("tournamentEndDate", ""), reply.tournamentEndDate);
}

TEST_F(TournamentTest, ATicketRaceWithoutATicketShowsTheTicketPanel) {
    // With this value set a race costs one ticket, and collectedFlags is where the tickets are
    // counted.
    remote("racebuttonticket", 1);
    hub().buildingManager->collectedFlags = 0;
    race().raceButtonAction();
    EXPECT_TRUE(shown("notEnoughTicketPanel"));
    // Tickets held against tickets needed.
    EXPECT_EQ(text(t().notEnoughTicketText), "0/1");
    EXPECT_FALSE(inRace());
    // The video's ticket closes the panel; with it the race starts and spends it.
    t().notEnoughTicketAfterAds();
    EXPECT_FALSE(shown("notEnoughTicketPanel"));
    EXPECT_EQ(hub().buildingManager->collectedFlags, 1);
    race().raceButtonAction();
    EXPECT_TRUE(inRace());
    EXPECT_EQ(hub().buildingManager->collectedFlags, 0);
    // The spent ticket is written to the store as well, so it does not come back after a restart.
    EXPECT_EQ(services->store->intOr("collectedFlags", -1), 0);
}

TEST_F(TournamentTest, ARaceCountsDownThenReleasesFourNamedOpponents) {
    // The steps of startRace() spelled out, so the test can look half a second into the race,
    // while the countdown still shows 3.
    t().buttonClickAction();
    settle();
    runner->runSeconds(1.5);
    EXPECT_TRUE(shown("raceButtonFree"));
    race().raceButtonAction();
    runner->runSeconds(0.5);
    EXPECT_TRUE(inRace());
    EXPECT_EQ(text(race().countdownText), "3");
    std::set<std::string> names;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(race().placedOpponents[i]->activeSelf());
        // The opponents are placed and visible during the countdown but held still until it ends.
        EXPECT_FALSE(opponent(i).movable);
        names.insert(opponent(i).nick->getComponent<Text>()->text);
    }
    EXPECT_EQ(names.size(), 4u);
    runner->runSeconds(3.0);
    EXPECT_FALSE(shown("countdownText"));
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(opponent(i).movable);
    EXPECT_TRUE(hub().playerControl()->orderObject->activeSelf());
    EXPECT_TRUE(hub().playerControl()->rgd->isDynamic());
    // They climb.
    const float start = race().placedOpponents[0]->position().y;
    runner->runSeconds(2.0);
    float best = -1000;
    // It is enough that the highest of the four has climbed more than 3 units; one opponent alone
    // may lag behind.
    for (size_t i = 0; i < 4; ++i) best = std::max(best, race().placedOpponents[i]->position().y);
    EXPECT_GT(best, start + 3.0f);
}

TEST_F(TournamentTest, PlaceThreePaysNinetyGoldAndSixHundredPointsTwiceWithTheVideo) {
    // Both rounds use the same game, so only differences in gold and score are compared, and the
    // panel is closed at the end for startRace() to open again.
    for (bool twice : {false, true}) {
        startRace();
        const int goldBefore = gold(), scoreBefore = t().progress.tournamentScore;
        // The place is forced right before the race ends, with no frame in between that could work
        // it out again from the heights.
        race().myRank = 3;
        race().endOfRaceProcess();
        EXPECT_TRUE(shown("endOfTournamentPanel"));
        EXPECT_EQ(text(race().rankText), "3");
        EXPECT_EQ(text(race().rewardGoldText), "90");
        EXPECT_EQ(text(race().rewardStarText), "600");
        EXPECT_FALSE(race().crownImg->activeSelf());
        // Calls what follows a finished video directly. The next test goes through the video
        // itself.
        if (twice)
            race().reward2xButtonAfterAds();
        else
            ASSERT_TRUE(HandlerRegistry::invoke("TournamentManager", "noThanksButton"));
        settle();
        // The doubling covers gold and points alike: 90 becomes 180 and 600 becomes 1200.
        EXPECT_EQ(gold() - goldBefore, twice ? 180 : 90);
        EXPECT_EQ(t().progress.tournamentScore - scoreBefore, twice ? 1200 : 600);
        EXPECT_EQ(services->store->intOr("tournamentScore", -1), t().progress.tournamentScore);
        // Back in the menu's start bar with the panel open again.
        EXPECT_FALSE(shown("endOfTournamentPanel"));
        EXPECT_TRUE(shown("tournamentPanel"));
        EXPECT_FALSE(inRace());
        // Saves in flight together may arrive in any order; one of them carries the new score.
        const auto saves = tournamentSaves();
        const std::string sent = "\"score\":" + std::to_string(t().progress.tournamentScore) + ",";
        EXPECT_TRUE(std::any_of(saves.begin(), saves.end(),
                                [&](const std::string& b) { return b.find(sent) != std::string::npos; }));
        t().closeTournamentPanel();
    }
}

TEST_F(TournamentTest, TheDoubledClaimOfAWinPaysThroughARewardedVideo) {
    services->ads->setFill(true);
    startRace();
    const int goldBefore = gold(), scoreBefore = t().progress.tournamentScore;
    race().myRank = 1;
    race().endOfRaceProcess();
    EXPECT_TRUE(race().crownImg->activeSelf());
    // An ad that is up is closed first, and 1.5 s pass before the rewarded one is wanted. The
    // ASSERT ends the test here if none is ready, as the claim below could not work without it.
    services->ads->closeShown();
    runner->runSeconds(1.5);
    ASSERT_TRUE(hub().adPolicy->isRewardedReady());
    ASSERT_TRUE(HandlerRegistry::invoke("TournamentManager", "reward2xButton"));
    runner->step();
    // The steps around this line give the press and the video's completion a frame each to take
    // effect.
    services->ads->completeShown();
    runner->step();
    settle();
    // First place is worth 100 gold and 1000 points, so the doubled claim pays 200 and 2000.
    EXPECT_EQ(gold() - goldBefore, 200);
    EXPECT_EQ(t().progress.tournamentScore - scoreBefore, 2000);
}

// The end is the server's UTC time: at UTC+3 a tournament 10 h from its end showed 7 h.
TEST_F(TournamentTest, TheEndsInIsCountedInUtc) {
    // Ahead of UTC, behind it and level with it. An end compared with local time would be out by
    // the offset and show 7 h or 15 h instead of 10 h.
    for (double offsetHours : {3.0, -5.0, 0.0}) {
        runner->deviceClock().setUtcOffsetSeconds(offsetHours * 3600);
        ScoreResult reply;
        reply.tournamentId = 3;
        // The text loses its seconds and is read back as hh:mm:40, which can move the end up to
        // about 19 s earlier. The extra minute keeps it beyond 10 h; without it the panel could
        // show 9h.
        reply.tournamentEndDate = deviceClock().utcNow().addSeconds(10 * 3600 + 60).format().substr(0, 16);
        t().fillTournamentPanel(reply);
        EXPECT_EQ(text(t().remainingText), "0d 10h") << offsetHours;
    }
}

namespace {
// Builds a reply with empty lists that only names a tournament and its end. The date is cut to 16
// characters, the form with minutes that the server sends.
std::string tournamentReply(int id, const DateTime& endUtc) {
    return R"({"top10":[],"rest":[],"rank":1,"tournamentId":)" + std::to_string(id) + R"(,"tournamentEndDate":")" +
           endUtc.format().substr(0, 16) + R"("})";
}
constexpr const char* kTournamentSave = "/api/basic/zumbrel/savetrnmnt";
constexpr const char* kTournamentBoard = "/api/basic/zumbrel/start/gettrnmnt/";
} // namespace

// A race finished before the end is saved for its tournament, also when the save can only go
// after the end; the next tournament then starts from 0.
TEST_F(TournamentTest, ARaceFinishedBeforeTheEndCountsForItsTournament) {
    // The device is two hours ahead of UTC while the end is one hour away, so an end compared with
    // local time would already look past.
    runner->deviceClock().setUtcOffsetSeconds(2 * 3600);
    const DateTime end = deviceClock().utcNow().addSeconds(3600);
    // Answers the opening of the panel inside startRace(), so the game knows when tournament 7
    // ends before the race begins.
    server.stage(kTournamentSave, {200, tournamentReply(7, end)});
    t().progress.storedTournamentId = 7;
    t().progress.saveTournamentId();
    t().progress.tournamentScore = 1000;
    t().progress.saveScore();
    startRace();
    // From here on tournament saves are turned away, so the result of the race has to wait for a
    // retry.
    server.stage(kTournamentSave, {503, "{}"});
    server.clearRequests();
    race().myRank = 2;
    race().endOfRaceProcess();
    settle();
    // Second place adds 800 points to the 1000. They go straight into the score and nothing is
    // carried over, because tournament 7 is still running when the race ends.
    EXPECT_EQ(t().progress.tournamentScore, 1800);
    EXPECT_EQ(t().progress.tournamentCarry, 0);
    ASSERT_EQ(server.requestsTo(kTournamentSave).size(), 1u);
    EXPECT_EQ(server.requestsTo(kTournamentSave)[0].tournament, "7");

    // The server answers again only after the end: the late save goes to tournament 7, whose
    // reply tells the game its tournament is over; the next one starts at 0.
    runner->deviceClock().advance(3700);
    // The two paths answer differently on purpose: saves are still answered for tournament 7,
    // whose end is now past, while the board already names 8 with an end a week later.
    server.stage(kTournamentSave, {200, tournamentReply(7, end)});
    server.stage(kTournamentBoard, {200, tournamentReply(8, end.addSeconds(7 * 86400))});
    // The refused save's first retry is due after 2 to 2.5 s.
    runner->runSeconds(2.6);
    settle();
    const auto saves = server.requestsTo(kTournamentSave);
    // The refused save, its retry with 1800 for tournament 7, and the zero that opens tournament
    // 8.
    ASSERT_GE(saves.size(), 3u);
    EXPECT_NE(saves[1].body.find(R"("score":1800,)"), std::string::npos) << saves[1].body;
    EXPECT_EQ(saves[1].tournament, "7");
    EXPECT_EQ(server.requestsTo(kTournamentBoard).size(), 1u);
    EXPECT_NE(saves.back().body.find(R"("score":0,)"), std::string::npos) << saves.back().body;
    EXPECT_EQ(saves.back().tournament, "8") << "sent as tournament 8's first score";
    EXPECT_EQ(t().progress.tournamentScore, 0);
    // (The staged server answers tournament 7 to every save, so the number read last is 7.)
}

TEST_F(TournamentTest, ARaceFinishedAfterTheEndOpensTheNextTournament) {
    const DateTime end = deviceClock().utcNow().addSeconds(3600);
    // Lets the game learn the end when the panel opens, which is how it can tell later that the
    // race finished too late.
    server.stage(kTournamentSave, {200, tournamentReply(7, end)});
    t().progress.storedTournamentId = 7;
    t().progress.tournamentScore = 1000;
    t().progress.saveScore();
    startRace();
    // The race began within tournament 7; 3700 s take the clock past an end that was 3600 s away
    // at the start of the test.
    runner->deviceClock().advance(3700);
    server.clearRequests();
    server.stage(kTournamentBoard, {200, tournamentReply(8, end.addSeconds(7 * 86400))});
    server.stage(kTournamentSave, {200, tournamentReply(8, end.addSeconds(7 * 86400))});
    race().myRank = 1;
    race().endOfRaceProcess();
    // Checked before settle(): the 1000 points for first place wait apart from the score until the
    // new number is known. Added to the old score, they would be lost when the new tournament
    // resets it to 0.
    EXPECT_EQ(t().progress.tournamentCarry, 1000);
    // The carry is stored too, so the points outlast a game closed before the server has named the
    // next tournament.
    EXPECT_EQ(services->store->intOr("tournamentCarry", -1), 1000);
    settle();
    EXPECT_EQ(t().progress.tournamentId(), 8);
    // The old 1000 are reset to 0 and the carried 1000 are added, which gives 1000 and not 2000.
    EXPECT_EQ(t().progress.tournamentScore, 1000) << "the race's points open the new tournament";
    EXPECT_EQ(t().progress.tournamentCarry, 0);
    EXPECT_EQ(services->store->intOr("tournamentCarry", -1), 0);
    const auto saves = server.requestsTo(kTournamentSave);
    // A single save, already for tournament 8: nothing of this race was sent as a score for 7.
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_NE(saves[0].body.find(R"("score":1000,)"), std::string::npos);
    EXPECT_EQ(saves[0].tournament, "8");
}

TEST_F(TournamentTest, ASaveForATournamentLongOverAsksForTheCurrentOne) {
    t().progress.storedTournamentId = 3;
    t().progress.tournamentScore = 9500;
    // A 409 is not tried again. The game has to ask the board for the current number instead, and
    // here that is 9.
    server.stage(kTournamentSave, {409, R"({"error":"tournament 3 is over","status":409})"});
    server.stage(kTournamentBoard, {200, tournamentReply(9, deviceClock().utcNow().addSeconds(86400))});
    server.clearRequests();
    t().getTournamentData();
    settle();
    EXPECT_GE(server.requestsTo(kTournamentBoard).size(), 1u);
    EXPECT_EQ(t().progress.tournamentId(), 9);
    // The stored 9500 is above 9000, so going from 3 to 9 opens the reward panel and resets the
    // score together.
    EXPECT_TRUE(shown("tournamentEndPanel"));
    EXPECT_EQ(t().progress.tournamentScore, 0);
}

TEST_F(TournamentTest, CancelRaceAbandonsTheRace) {
    startRace();
    race().cancelRace();
    runner->step();
    EXPECT_FALSE(inRace());
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(race().placedOpponents[i]->activeSelf());
    EXPECT_FALSE(hub().playerControl()->orderObject->activeSelf());
}

TEST_F(TournamentTest, ALostConnectionAbandonsARunningRace) {
    startRace();
    services->setOnline(false);
    // The check is started by hand. settle() lets its probe fail, and the race is looked at 0.3 s
    // later.
    hub().internetManager->checkTournamentInternet();
    settle();
    runner->runSeconds(0.3);
    EXPECT_FALSE(inRace());
    EXPECT_TRUE(shown("failPanel"));
}

TEST_F(TournamentTest, AnOpponentFarBehindIsLiftedAtSixtyNotFifty) {
    startRace();
    GameObject* ball = hub().player.get();
    // More than 50 units behind, an opponent is lifted to 25 below the ball: with the ball at 100,
    // one at 40 goes to 75. At exactly 50 behind it is left where it is.
    for (float behind : {60.0f, 50.0f}) {
        GameObject* o = race().placedOpponents[0].get();
        const float ballY = ball->position().y;
        // The x of 1 shows that only the height changes.
        o->setPosition({1.0f, ballY - behind, 0});
        opponent(0).catchUp();
        EXPECT_NEAR(o->position().y, behind > 50.0f ? ballY - 25.0f : ballY - behind, 1e-3) << behind;
        EXPECT_NEAR(o->position().x, 1.0f, 1e-4);
    }
}

TEST_F(TournamentTest, ABulletSendsAnOpponentToTheRespawnPoint) {
    startRace();
    GameObject* o = race().placedOpponents[1].get();
    // Set down at a place of its own, so that the move to the respawn point can be seen.
    o->setPosition({2, 40, 0});
    GameObject* bullet = scene->createObject("bullet");
    // The tag is all the bullet needs here: the collision is handed to the opponent directly,
    // without the physics finding it.
    bullet->setTag("bullet");
    Collision2D hit;
    hit.gameObject = bullet;
    opponent(1).onCollisionEnter2D(hit);
    const Vec3 at = race().spawnPoint->position();
    EXPECT_NEAR(o->position().x, at.x, 1e-4);
    EXPECT_NEAR(o->position().y, at.y, 1e-4);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_NEAR(o->rotation(), 90.0f, 1e-3);
}

TEST_F(TournamentTest, TheBallsNearMissRingPassingTheCameraProbeHoldsNothing) {
    startRace();
    const float before = hub().levelUpY;
    GameObject* ring = hub().player->find("wowZone");
    ASSERT_NE(ring, nullptr);
    auto* probe = scene->find("areaProbe")->getComponent<AreaManager>();
    // The ring is part of the ball and travels with it. If the probe took it for an area, levelUpY
    // and currentArea would change here.
    probe->onTriggerEnter2D(ring->getComponent<Collider2D>());
    EXPECT_EQ(hub().levelUpY, before);
    EXPECT_EQ(hub().currentArea.get(), nullptr);
}

TEST_F(TournamentTest, ABallDestroyedInARaceComesBackAtTheRespawnPoint) {
    startRace();
    GameObject* ball = hub().player.get();
    ball->setPosition({1, 30, 0});
    // Switching the ball off by hand takes the place of a crash.
    ball->setActive(false);
    race().spawnPlayerAfterDestroyed();
    runner->step();
    // A frame later the ball is already at the respawn height, but it is still off and cannot be
    // steered; both come back within the next 0.6 s.
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_FALSE(hub().playerControl()->enabled());
    const float y = race().spawnPoint->position().y;
    EXPECT_NEAR(ball->position().y, y, 1e-3);
    runner->runSeconds(0.6);
    EXPECT_TRUE(ball->activeSelf());
    EXPECT_TRUE(hub().playerControl()->enabled());
    // A crash in a race is not a lost level: no retry panel comes up and the race goes on.
    EXPECT_FALSE(shown("retryPanel"));
    EXPECT_TRUE(inRace());
}

TEST_F(TournamentTest, EveryFifthPieceAnOpponentBreaksStaysAndFalls) {
    startRace();
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 10; ++i) {
        GameObject* p = scene->createObject("piece" + std::to_string(i));
        p->setTag("breakablegun");
        // The pieces are made without a Rigidbody2D, so the one found at the end was added by the
        // opponent.
        p->addComponent<BoxCollider2D>()->setIsTrigger(true);
        pieces.push_back(p);
    }
    OpponentController& o = opponent(2);
    // This opponent has been racing since startRace() and may have counted pieces already. From 0,
    // the pieces with index 4 and 9 are the fifth and the tenth.
    o.breakableGunCount = 0;
    for (GameObject* p : pieces) o.onTriggerEnter2D(p->getComponent<BoxCollider2D>());
    for (int i = 0; i < 10; ++i) {
        const bool fifth = (i + 1) % 5 == 0;
        // The other eight pieces are switched off, though they are given a falling body as well.
        EXPECT_EQ(pieces[i]->activeSelf(), fifth) << i;
        auto* rb = pieces[i]->getComponent<Rigidbody2D>();
        ASSERT_NE(rb, nullptr);
        EXPECT_TRUE(rb->isDynamic());
    }
}

TEST_F(TournamentTest, FourLooksGiveFourDifferentOpponents) {
    // As many looks as racers, so each must be used once. Four free draws from four looks would
    // all differ in just 24 of 256 cases, so without redrawing some of the 30 seeds would show a
    // repeat.
    t().opponents.resize(4);
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Random::global().seed(seed);
        t().fillCurrentOpponents();
        std::set<GameObject*> looks;
        for (const Opponent& o : t().currentOpponents) looks.insert(o.opponentPrefab.get());
        EXPECT_EQ(looks.size(), 4u) << seed;
    }
    // Two looks for four racers: the draw limit ends the redrawing.
    t().opponents.resize(2);
    t().fillCurrentOpponents();
    // All four places are filled even so, with looks that repeat.
    EXPECT_EQ(t().currentOpponents.size(), 4u);
}

TEST_F(TournamentTest, TheEntryIsLockedBelowTheTournamentLevel) {
    remote("tournamentlevel", 5);
    // Level 3 lies below the limit of 5. Further down level 5 itself opens the entry, so the limit
    // is included.
    perm().savedLevel = 3;
    // init() sets the locked and unlocked marks from the saved level, so it is called again after
    // each change of level.
    t().init();
    EXPECT_TRUE(t().lockedText->activeSelf());
    EXPECT_FALSE(t().unlockedImg->activeSelf());
    t().buttonClickAction();
    EXPECT_FALSE(shown("tournamentPanel"));
    perm().savedLevel = 5;
    t().init();
    EXPECT_FALSE(t().lockedText->activeSelf());
    EXPECT_TRUE(t().unlockedImg->activeSelf());
}

} // namespace
} // namespace zumbrel::test
