// The score server client against a staged server: the clock and its throttle, the exact body,
// what an empty nick sends, and what failed replies leave behind.

#include "game/online/OnlineFixture.h"

#include "platform/HttpClient.h"

namespace zumbrel::test {
namespace {

constexpr const char* kStart = "/api/basic/zumbrel/starter/data/";
constexpr const char* kSave = "/api/basic/zumbrel/save";
constexpr const char* kNick = "/api/basic/zumbrel/nickupdate";
constexpr const char* kTournament = "/api/basic/zumbrel/savetrnmnt";
constexpr const char* kBoardPath = "/api/basic/zumbrel/start/get/";

class NetworkManagerTest : public OnlineFixture {
protected:
    // Past the start-up's own requests (the nick is settled after consent).
    void startedUp() {
        runner->runSeconds(5);
        settle();
        server.clearRequests();
    }
};

void show(const Ref<GameObject>& obj, bool shown) {
    if (GameObject* o = obj.get()) o->setActive(shown);
}
// Switched on its own, whether or not its panel shows.
bool on(const Ref<GameObject>& obj) { return obj.get() && obj->activeSelf(); }

TEST_F(NetworkManagerTest, ReadsTheServerClockWithFortySecondsAndThrottlesTenSeconds) {
    runner->step();
    settle();
    ASSERT_EQ(server.requestsTo(kStart).size(), 1u);
    EXPECT_TRUE(net().dateOk);
    EXPECT_EQ(net().currentTime.format(), "05.03.2024 17:42:40");
    EXPECT_TRUE(log.contains("**PARSED :05.03.2024 17:42"));
    EXPECT_TRUE(log.contains("***DATA VERSION: 3"));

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
    for (const FakeScoreServer::Reply& r :
         {FakeScoreServer::Reply{500, "{}"}, FakeScoreServer::Reply{200, "not json"},
          FakeScoreServer::Reply{200, R"({"systemTime":7})"}}) {
        server.stage(kStart, r);
        runner->runSeconds(10.1);
        net().startProcess();
        settle();
        EXPECT_TRUE(net().dateOk) << r.body;
        EXPECT_EQ(net().currentTime.format(), "05.03.2024 17:42:40") << r.body;
    }
    EXPECT_EQ(server.requestsTo(kStart).size(), 4u);
}

TEST_F(NetworkManagerTest, TheBodyIsTheCompactScoreItemWithElevenMembersInOrder) {
    startedUp();
    perm().setNick("Rocket \"Ray\"");
    net().updateServer(1234, false);
    settle();
    const auto saves = server.requestsTo(kSave);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].method, "POST");
    EXPECT_EQ(saves[0].contentType, "application/json");
    const std::string expected = R"({"rank":0,"id":0,"uid":")" + perm().uid +
                                 R"(","nick":"Rocket \"Ray\"","appver":")" + services->device->appVersion() +
                                 R"(","diamond":"0","score":1234,"lastScore":0,"httpStatus":0,"resultCode":0,)"
                                 R"("savedLevel":1})";
    EXPECT_EQ(saves[0].body, expected);
}

TEST_F(NetworkManagerTest, TheNickUpdateSendsScoreZeroAndTheSaveReplacesTheCache) {
    startedUp();
    perm().setAndSaveHiScore(4321);
    perm().setScoreBoard("old");
    net().updateNick();
    settle();
    const auto nicks = server.requestsTo(kNick);
    ASSERT_EQ(nicks.size(), 1u);
    EXPECT_NE(nicks[0].body.find(R"("score":0,)"), std::string::npos) << nicks[0].body;
    EXPECT_EQ(perm().scoreBoard, FakeScoreServer::kBoard);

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
    settle();
    EXPECT_TRUE(server.requestsTo("/api/basic/zumbrel/save").empty());
    EXPECT_TRUE(server.requestsTo(kNick).empty());
    EXPECT_TRUE(server.requestsTo(kTournament).empty());
    EXPECT_EQ(log.count("***** DONE NOTHING"), 3);
}

TEST_F(NetworkManagerTest, AFailedBoardShowsTheFailureAndKeepsTheCache) {
    runner->step();
    settle();
    const std::string oversized = "{\"top10\":[],\"x\":\"" + std::string(HttpClient::kMaxReplyBytes, 'a') + "\"}";
    for (const FakeScoreServer::Reply& r :
         {FakeScoreServer::Reply{500, FakeScoreServer::kBoard}, FakeScoreServer::Reply{200, "{\"top10\":"},
          FakeScoreServer::Reply{200, R"({"top10":[{"score":"many"}]})"}, FakeScoreServer::Reply{200, oversized},
          FakeScoreServer::Reply{200, "[1,2]"}}) {
        perm().setScoreBoard(FakeScoreServer::kBoard);
        server.stage(kBoardPath, r);
        show(rank().failedScoreBoard, false);
        net().getRankData();
        EXPECT_TRUE(on(rank().loadingScoreBoard));
        settle();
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
    server.stage(kStart, {200, R"({"systemTime":"bad","accessToken":"tok-A"})"});
    runner->runSeconds(10.1);
    net().startProcess();
    settle();
    EXPECT_TRUE(log.contains("***DATA CORRUPTED! - "));
    EXPECT_FALSE(log.contains("tok-A"));
    EXPECT_FALSE(log.contains("tok-R"));
}

TEST_F(NetworkManagerTest, AUidFromADamagedSaveStaysOnePathSegment) {
    startedUp();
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
    hub().upgradeManager->currentFuel = 0;
    perm().resetNextFuelRecoverTime();
    hub().fuelRecoverManager->startCountdown();
    EXPECT_TRUE(log.contains("***********CD DATE OK"));
    EXPECT_TRUE(hub().fuelRecoverManager->countdownCR.running());
    // Three hours from the server's clock, not the device's: the reply's time plus the time
    // the game has run since the reply came.
    ASSERT_TRUE(perm().nextFuelRecoverTime.has_value());
    EXPECT_EQ(*perm().nextFuelRecoverTime, net().serverNow().addSeconds(10800).format());
    EXPECT_EQ(perm().nextFuelRecoverTime->substr(0, 16), "05.03.2024 20:42");
}

} // namespace
} // namespace zumbrel::test
