// The score server client against a staged server: the clock and its throttle, the exact body,
// what an empty nick sends, and what failed replies leave behind.

#include "game/online/OnlineFixture.h"
#include "game/menu/FuelRecoverManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/online/TournamentManager.h"

#include "platform/HttpClient.h"

namespace zumbrel::test {
namespace {

// Drives the score server client against staged replies and compares the requests that arrived
// with what the replies leave in the game: the clock, the cached board, the rank and the saves
// still waiting. A test stages a reply by path, calls the client, and calls settle() so that the
// reply is delivered before anything is checked. A staged reply goes on answering its path until
// another is staged, which is how the retry tests keep the server down. Game time is moved by hand
// with runSeconds, past or just short of the throttle and the retry waits.
constexpr const char* kStart = "/api/basic/zumbrel/starter/data/";
constexpr const char* kSave = "/api/basic/zumbrel/save";
constexpr const char* kNick = "/api/basic/zumbrel/nickupdate";
constexpr const char* kTournament = "/api/basic/zumbrel/savetrnmnt";
constexpr const char* kBoardPath = "/api/basic/zumbrel/start/get/";

class NetworkManagerTest : public OnlineFixture {
protected:
    // The score saves alone ("/save" is also the start of the tournament save's path).
    std::vector<FakeScoreServer::Request> scoreSaves() {
        std::vector<FakeScoreServer::Request> out;
        for (const auto& r : server.requestsTo(kSave))
            if (r.path == kSave) out.push_back(r);
        return out;
    }
    // Past the start-up's own requests (the nick is settled after consent).
    void startedUp() {
        // The order matters: the start-up requests go out, settle() brings their replies in, and
        // only then is the record cleared, so a test's counts start from zero.
        runner->runSeconds(5);
        settle();
        server.clearRequests();
    }
};

// An empty reference is passed over here, and on() answers false for it.
void show(const Ref<GameObject>& obj, bool shown) {
    if (GameObject* o = obj.get()) o->setActive(shown);
}
// Switched on its own, whether or not its panel shows.
bool on(const Ref<GameObject>& obj) { return obj.get() && obj->activeSelf(); }

TEST_F(NetworkManagerTest, ReadsTheServerClockWithFortySecondsAndThrottlesTenSeconds) {
    // The first frame sends the start request without a call from the test; that request opens the
    // ten-second window measured below.
    runner->step();
    settle();
    ASSERT_EQ(server.requestsTo(kStart).size(), 1u);
    EXPECT_TRUE(net().dateOk);
    // The server's text stops at the minutes and the client puts 40 seconds behind it, so 17:42 is
    // read as 17:42:40.
    EXPECT_EQ(net().currentTime.format(), "05.03.2024 17:42:40");
    EXPECT_TRUE(log.contains("**PARSED :05.03.2024 17:42"));
    EXPECT_TRUE(log.contains("***DATA VERSION: 3"));

    // At 9.5 s the call is dropped; 0.6 s later, at 10.1 s, the next one goes out. The dropped
    // call must not restart the window, or only 0.6 s of it would have passed by then.
    runner->runSeconds(9.5);
    net().startProcess();
    settle();
    EXPECT_EQ(server.requestsTo(kStart).size(), 1u) << "within 10 s of the first";
    runner->runSeconds(0.6);
    net().startProcess();
    settle();
    EXPECT_EQ(server.requestsTo(kStart).size(), 2u);
}

TEST_F(NetworkManagerTest, AClockTextWithSecondsIsCorrupt) {
    // The expected form ends at the minutes, so the extra :10 spoils the whole text instead of
    // being used as seconds. No earlier clock exists here to fall back on, so dateOk stays false.
    server.stage(kStart, {200, R"({"systemTime":"05.03.2024 17:42:10","version":3})"});
    runner->step();
    settle();
    EXPECT_FALSE(net().dateOk);
    EXPECT_TRUE(log.contains("**NOT PARSED :05.03.2024 17:42:10"));
    EXPECT_TRUE(log.contains("***DATA CORRUPTED! - {\"systemTime\""));
}

TEST_F(NetworkManagerTest, ABrokenStartReplyKeepsTheClockItHad) {
    runner->step();
    settle();
    ASSERT_TRUE(net().dateOk);
    // Three kinds of failure: an error status over valid JSON, a body that is not JSON, and a
    // systemTime that is a number instead of text.
    for (const FakeScoreServer::Reply& r :
         {FakeScoreServer::Reply{500, "{}"}, FakeScoreServer::Reply{200, "not json"},
          FakeScoreServer::Reply{200, R"({"systemTime":7})"}}) {
        server.stage(kStart, r);
        // 10.1 s gets past the throttle. Without it no request would go out, and the clock would
        // survive without the bad reply ever being read.
        runner->runSeconds(10.1);
        net().startProcess();
        settle();
        EXPECT_TRUE(net().dateOk) << r.body;
        // currentTime is the time of the last good reply and does not move with the game, although
        // about 30 s pass in these rounds. serverNow() is what adds the elapsed time.
        EXPECT_EQ(net().currentTime.format(), "05.03.2024 17:42:40") << r.body;
    }
    // One request from the start-up and one for each of the three bad replies, so none of the
    // rounds was throttled.
    EXPECT_EQ(server.requestsTo(kStart).size(), 4u);
}

TEST_F(NetworkManagerTest, TheBodyIsTheCompactScoreItemWithElevenMembersInOrder) {
    startedUp();
    // The quotes in the nick show that text is escaped when the body is built.
    perm().setNick("Rocket \"Ray\"");
    net().updateServer(1234, false);
    settle();
    const auto saves = server.requestsTo(kSave);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].method, "POST");
    EXPECT_EQ(saves[0].contentType, "application/json");
    // Compared as one whole string, so a changed order, a stray space or a changed type fails:
    // diamond goes out as the text "0" while score is a number. The uid and the version are
    // spliced in because they come from the save and the device.
    const std::string expected = R"({"rank":0,"id":0,"uid":")" + perm().uid +
                                 R"(","nick":"Rocket \"Ray\"","appver":")" + services->device->appVersion() +
                                 R"(","diamond":"0","score":1234,"lastScore":0,"httpStatus":0,"resultCode":0,)"
                                 R"("savedLevel":1})";
    EXPECT_EQ(saves[0].body, expected);
}

TEST_F(NetworkManagerTest, TheNickUpdateSendsScoreZeroAndTheSaveReplacesTheCache) {
    startedUp();
    // A high score is stored first, so the zero in the nick update's body cannot simply be the
    // player's own score.
    perm().setAndSaveHiScore(4321);
    perm().setScoreBoard("old");
    net().updateNick();
    settle();
    const auto nicks = server.requestsTo(kNick);
    ASSERT_EQ(nicks.size(), 1u);
    EXPECT_NE(nicks[0].body.find(R"("score":0,)"), std::string::npos) << nicks[0].body;
    EXPECT_EQ(perm().scoreBoard, FakeScoreServer::kBoard);

    // The cache is overwritten again, so the next check shows that the score save's own reply
    // replaced it and not the nick update's.
    perm().setScoreBoard("old");
    net().updateServer(4321, false);
    settle();
    EXPECT_EQ(perm().scoreBoard, FakeScoreServer::kBoard) << "replaced with no panel shown";
    EXPECT_EQ(perm().rankVal, 7);
}

TEST_F(NetworkManagerTest, AnEmptyNickSendsNothing) {
    startedUp();
    perm().setNick("");
    net().updateServer(10, false);
    net().updateNick();
    net().updateServerTournament(10);
    // Gives a request sent by mistake the time to arrive; without this the empty checks could pass
    // too early.
    settle();
    EXPECT_TRUE(server.requestsTo("/api/basic/zumbrel/save").empty());
    EXPECT_TRUE(server.requestsTo(kNick).empty());
    EXPECT_TRUE(server.requestsTo(kTournament).empty());
    // One line for each of the three calls, so each of them reached the check on the nick.
    EXPECT_EQ(log.count("***** DONE NOTHING"), 3);
}

TEST_F(NetworkManagerTest, AFailedBoardShowsTheFailureAndKeepsTheCache) {
    runner->step();
    settle();
    // The filler alone is as long as the reply limit, so the JSON around it takes the body over.
    // The text is otherwise well formed, which leaves its size as the only reason to refuse it.
    const std::string oversized = "{\"top10\":[],\"x\":\"" + std::string(HttpClient::kMaxReplyBytes, 'a') + "\"}";
    // Each reply fails in its own way: status 500 over a good board, JSON that breaks off, a score
    // that is text, too many bytes, and an array where an object is needed.
    for (const FakeScoreServer::Reply& r :
         {FakeScoreServer::Reply{500, FakeScoreServer::kBoard}, FakeScoreServer::Reply{200, "{\"top10\":"},
          FakeScoreServer::Reply{200, R"({"top10":[{"score":"many"}]})"}, FakeScoreServer::Reply{200, oversized},
          FakeScoreServer::Reply{200, "[1,2]"}}) {
        perm().setScoreBoard(FakeScoreServer::kBoard);
        server.stage(kBoardPath, r);
        // Switched off by hand, so a panel left on by the round before cannot pass for this
        // round's failure.
        show(rank().failedScoreBoard, false);
        net().getRankData();
        // Checked before settle(): the loading panel is on from the call until the reply is
        // delivered.
        EXPECT_TRUE(on(rank().loadingScoreBoard));
        settle();
        // Only 40 characters of the body go into the message, because the oversized one would
        // flood the output.
        EXPECT_TRUE(on(rank().failedScoreBoard)) << r.body.substr(0, 40);
        EXPECT_FALSE(on(rank().loadingScoreBoard));
        EXPECT_EQ(perm().scoreBoard, FakeScoreServer::kBoard) << r.body.substr(0, 40);
    }
    // The game goes on: a level still starts.
    runner->runSeconds(1);
    EXPECT_TRUE(GlobalVariables::instance != nullptr);
}

TEST_F(NetworkManagerTest, NoServerIsALogLineAndNothingElse) {
    server.stage(kSave, {200, FakeScoreServer::kBoard});
    startedUp();
    perm().setScoreBoard("kept");
    perm().setRankVal(3);
    // Point the client at a port nobody listens on.
    services->settings.scoreServerPort = 1;
    // The staged server would answer this save with a board, so a cache that still says "kept"
    // shows that no reply was taken.
    net().updateServer(50, false);
    settle();
    EXPECT_EQ(perm().scoreBoard, "kept");
    EXPECT_EQ(perm().rankVal, 3);
    EXPECT_TRUE(log.contains("ERR:"));
}

TEST_F(NetworkManagerTest, StartDataTokensNeverReachTheLog) {
    server.stage(kStart, {200, R"({"systemTime":"05.03.2024 17:42","accessToken":"tok-A","refreshToken":"tok-R"})"});
    runner->step();
    settle();
    ASSERT_TRUE(net().dateOk);
    // The failure path puts reply text in the log, so here the token has to be kept out of a line
    // that quotes the body.
    server.stage(kStart, {200, R"({"systemTime":"bad","accessToken":"tok-A"})"});
    runner->runSeconds(10.1);
    net().startProcess();
    settle();
    // Shows that the quoting line was really written; without it the absence of the tokens would
    // prove nothing.
    EXPECT_TRUE(log.contains("***DATA CORRUPTED! - "));
    EXPECT_FALSE(log.contains("tok-A"));
    EXPECT_FALSE(log.contains("tok-R"));
}

TEST_F(NetworkManagerTest, AUidFromADamagedSaveStaysOnePathSegment) {
    startedUp();
    // Unescaped, the slashes would add path segments and the question mark would begin a query.
    // Escaped they become %2F and %3F; the two dots may stay, since without slashes around them
    // they are no segment of their own.
    perm().uid = "12/../x?y";
    perm().setNickEntered();
    net().getRankData();
    settle();
    const auto boards = server.requestsTo(kBoardPath);
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].target, std::string(kBoardPath) + "12%2F..%2Fx%3Fy");
}

TEST_F(NetworkManagerTest, TheServerClockStartsTheFuelRefillCountdown) {
    startedUp();
    ASSERT_TRUE(net().dateOk);
    // With no fuel and the stored refill time reset, startCountdown has to set a new time, which
    // the checks below read.
    hub().upgradeManager->currentFuel = 0;
    perm().resetNextFuelRecoverTime();
    hub().fuelRecoverManager->startCountdown();
    EXPECT_TRUE(log.contains("***********CD DATE OK"));
    EXPECT_TRUE(hub().fuelRecoverManager->countdownCR.running());
    // Three hours from the server's clock, not the device's: the reply's time plus the time
    // the game has run since the reply came.
    ASSERT_TRUE(perm().nextFuelRecoverTime.has_value());
    EXPECT_EQ(*perm().nextFuelRecoverTime, net().serverNow().addSeconds(10800).format());
    // Sixteen characters stop at the minutes. About five seconds of start-up take 17:42:40 to
    // roughly 17:42:45, still within the minute, and three hours more give 20:42.
    EXPECT_EQ(perm().nextFuelRecoverTime->substr(0, 16), "05.03.2024 20:42");
}

TEST_F(NetworkManagerTest, EverySaveCarriesThePlayersKeyInAHeaderNotTheBody) {
    startedUp();
    perm().setNick("Ray");
    // A known number, so that the tournament save can be seen to carry it as the text "12".
    hub().tournamentManager->progress.storedTournamentId = 12;
    net().updateServer(10, false);
    net().updateNick();
    net().updateServerTournament(30);
    settle();
    // startedUp() emptied the record, so these three requests are exactly the score, nick and
    // tournament saves.
    const auto all = server.requests();
    ASSERT_EQ(all.size(), 3u);
    for (const auto& r : all) {
        EXPECT_EQ(r.key, perm().playerKey) << r.path;
        EXPECT_EQ(r.body.find(perm().playerKey), std::string::npos) << "the body's records stay as they were";
    }
    EXPECT_EQ(server.requestsTo(kTournament)[0].tournament, "12");
    EXPECT_FALSE(log.contains(perm().playerKey));
    // Reads need no key.
    net().getRankData();
    settle();
    EXPECT_EQ(server.requestsTo(kBoardPath).at(0).key, "");
}

TEST(NetworkRetry, TheBackOffDoublesToAMinuteAndIsSpreadByUid) {
    // The wait is 2 s doubled for each attempt and held at 60: attempt 4 gives 32, attempt 5 would
    // give 64 and stays at 60.
    const double base[] = {2, 4, 8, 16, 32, 60, 60, 60};
    for (int attempt = 0; attempt < 8; ++attempt) {
        const double d = NetworkManager::retryDelay(attempt, "123400");
        EXPECT_GE(d, base[attempt]) << attempt;
        // The spread adds less than a quarter: attempt 3 waits from 16 to under 20 s, and the
        // longest waits lie from 60 to under 75 s.
        EXPECT_LT(d, base[attempt] * 1.25) << attempt;
    }
    // Same attempt, other uid, other wait: clients that failed at the same moment do not all come
    // back together.
    EXPECT_NE(NetworkManager::retryDelay(3, "123400"), NetworkManager::retryDelay(3, "987600"));
    // Status 0, a timeout, too many requests and server errors may pass, so they are worth another
    // try. The other 4xx codes judge the request itself, and the same body would get the same
    // answer.
    const std::pair<long, bool> cases[] = {{0, true},   {408, true},  {429, true},  {500, true}, {503, true},
                                           {400, false}, {401, false}, {403, false}, {409, false}, {422, false}};
    for (const auto& [status, again] : cases) {
        HttpReply reply;
        reply.status = status;
        EXPECT_EQ(NetworkManager::retryable(reply), again) << status;
    }
}

// A save the server could not take waits and goes out again, without a relaunch.
TEST_F(NetworkManagerTest, ASaveTheServerCouldNotTakeIsSentAgainWhenItAnswers) {
    startedUp();
    perm().setNick("Ray");
    for (const FakeScoreServer::Reply& down : {FakeScoreServer::Reply{503, "{}"}, FakeScoreServer::Reply{429, "{}"}}) {
        server.clearRequests();
        server.stage(kSave, down);
        perm().setScoreBoard("old");
        net().updateServer(777, false);
        settle();
        EXPECT_TRUE(net().pending(NetworkManager::Save::Score)) << down.status;
        EXPECT_EQ(perm().scoreBoard, "old");
        // The back-off's first wait (2 to 2.5 s of real time) sends it again: still refused.
        runner->runSeconds(2.6);
        settle();
        // The first send and one retry. 2.6 s covers the first wait, at most 2.5 s, but not the
        // second, which is at least 4 s.
        EXPECT_EQ(scoreSaves().size(), 2u) << down.status;
        EXPECT_TRUE(net().pending(NetworkManager::Save::Score));
        // The server is back: the next answered request (a board read) sends it at once.
        server.stage(kSave, {200, FakeScoreServer::kBoard});
        net().getRankData();
        // No waiting time is run here, only settle()'s frames, so it is the answered board read
        // and not the timer that releases the save.
        settle();
        const auto saves = scoreSaves();
        ASSERT_EQ(saves.size(), 3u) << down.status;
        EXPECT_NE(saves[2].body.find(R"("score":777,)"), std::string::npos);
        EXPECT_FALSE(net().pending(NetworkManager::Save::Score));
        EXPECT_EQ(perm().scoreBoard, FakeScoreServer::kBoard);
        // Nothing more goes out once it is taken.
        runner->runSeconds(70);
        settle();
        EXPECT_EQ(scoreSaves().size(), 3u);
    }
}

TEST_F(NetworkManagerTest, OnlyTheNewestWaitingSaveGoesAndARefusedOneIsDropped) {
    startedUp();
    perm().setNick("Ray");
    server.stage(kSave, {503, "{}"});
    server.stage(kNick, {503, "{}"});
    server.stage(kTournament, {503, "{}"});
    // Two saves of the same kind: 200 takes the place of 100 while they wait. The nick and
    // tournament saves wait beside it and replace nothing.
    net().updateServer(100, false);
    net().updateServer(200, false);
    net().updateNick();
    net().updateServerTournament(1000);
    settle();
    server.clearRequests();
    for (const char* path : {kSave, kNick, kTournament}) server.stage(path, {200, FakeScoreServer::kBoard});
    runner->runSeconds(2.6);
    settle();
    ASSERT_EQ(scoreSaves().size(), 1u);
    EXPECT_NE(scoreSaves()[0].body.find(R"("score":200,)"), std::string::npos);
    // Once each, whichever way they were released: the first save answered may send the others
    // before their own wait is over, and they must not go twice.
    EXPECT_EQ(server.requestsTo(kNick).size(), 1u);
    EXPECT_EQ(server.requestsTo(kTournament).size(), 1u);

    // A refusal is final: no retry.
    server.clearRequests();
    server.stage(kSave, {422, R"({"error":"the score cannot be reached","status":422})"});
    net().updateServer(999999, false);
    settle();
    EXPECT_FALSE(net().pending(NetworkManager::Save::Score));
    // Both the status and the error text from the reply's body go into the line.
    EXPECT_TRUE(log.contains("***SAVE REFUSED HTTP 422: the score cannot be reached"));
    runner->runSeconds(70);
    settle();
    EXPECT_EQ(scoreSaves().size(), 1u);
}

TEST_F(NetworkManagerTest, RetriesStopAfterTheirBoundAndResumeWithTheNextAnswer) {
    startedUp();
    perm().setNick("Ray");
    server.stage(kSave, {429, "{}"});
    net().updateServer(5, false);
    settle();
    // Five rounds more than the bound, to show that the sending has stopped and is not just slow.
    for (int i = 0; i < NetworkManager::kMaxRetries + 5; ++i) {
        // Longer than the longest wait, which stays under 75 s, so a retry that is due goes out
        // within its round.
        runner->runSeconds(76);
        settle();
    }
    // The first send is not counted as a retry, hence the one more.
    EXPECT_EQ(scoreSaves().size(), static_cast<size_t>(NetworkManager::kMaxRetries) + 1);
    EXPECT_TRUE(net().pending(NetworkManager::Save::Score)) << "kept, not dropped";
    server.stage(kSave, {200, FakeScoreServer::kBoard});
    net().getRankData();
    settle();
    EXPECT_FALSE(net().pending(NetworkManager::Save::Score));
}

} // namespace
} // namespace zumbrel::test
