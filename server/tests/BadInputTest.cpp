// Every kind of bad request is refused with a 4xx and a JSON error, and leaves the boards as
// they were. Each bad save names a player that exists, with a higher score than stored, so a
// request that slipped through would show.

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace zumbrel::server::test {
namespace {

using Json = nlohmann::ordered_json;

// One request and the status it must get. The name only labels failures, and contentType and body
// are not sent for GET and DELETE.
struct BadRequestCase {
    const char* name;
    const char* method;
    std::string path;
    std::string contentType;
    std::string body;
    int status;
};

// Starts from a complete save and changes one member, so a refusal can be blamed on that member
// alone. The score of 999 is above the 100 and 50 the test stores first.
std::string withMember(const std::string& member, const Json& value) {
    Json j = Json::parse(scoreItemBody("11", "Ann", 999));
    j[member] = value;
    return j.dump();
}

std::string withoutMember(const std::string& member) {
    Json j = Json::parse(scoreItemBody("11", "Ann", 999));
    j.erase(member);
    return j.dump();
}

// Most bodies differ from a good save in a single point. ScoreOver32Bits sends 2147483648, one
// more than the largest int32_t. NickInvalidUtf8 is written by hand because dump() throws on
// invalid UTF-8: the byte C3 opens a two-byte character, but 28 cannot continue it.
std::vector<BadRequestCase> badRequests() {
    const std::string save = "/api/basic/zumbrel/save";
    const std::string json = "application/json";
    // One character over the limit of 32, in plain ASCII, so bytes and characters agree here.
    std::string longNick(33, 'n');
    std::string tooLarge = scoreItemBody("11", "Ann", 999);
    // The padding goes in just before the closing brace, so the body stays well-formed JSON and
    // only its size, over 4096 bytes, is wrong.
    tooLarge.insert(tooLarge.size() - 1, ",\"pad\":\"" + std::string(4200, 'x') + "\"");
    std::string emoji33;
    // Each emoji is one character of four UTF-8 bytes, so this nick has 33 characters in 132
    // bytes.
    for (int i = 0; i < 33; ++i) emoji33 += "🎮";
    return {
        {"BodyOver4KiB", "POST", save, json, tooLarge, 413},
        {"MalformedJson", "POST", save, json, "{\"uid\":\"11\",", 400},
        {"NotAnObject", "POST", save, json, "[1,2,3]", 400},
        {"EmptyBody", "POST", save, json, "", 400},
        {"WrongContentType", "POST", save, "text/plain", scoreItemBody("11", "Ann", 999), 415},
        {"UidMissing", "POST", save, json, withoutMember("uid"), 400},
        {"UidEmpty", "POST", save, json, withMember("uid", ""), 400},
        {"UidLetters", "POST", save, json, withMember("uid", "11a"), 400},
        {"UidTwentyOneDigits", "POST", save, json, withMember("uid", "123456789012345678901"), 400},
        {"UidNumber", "POST", save, json, withMember("uid", 11), 400},
        {"UidInjection", "POST", save, json, withMember("uid", "11' OR '1'='1"), 400},
        {"NickMissing", "POST", save, json, withoutMember("nick"), 400},
        {"NickBlank", "POST", save, json, withMember("nick", "   "), 400},
        {"NickTooLong", "POST", save, json, withMember("nick", longNick), 400},
        {"NickTooManyCharacters", "POST", save, json, withMember("nick", emoji33), 400},
        {"NickControlCharacter", "POST", save, json, withMember("nick", "An\nn"), 400},
        {"NickDirectionOverride", "POST", save, json, withMember("nick", "Ann\u202E"), 400},
        {"NickInvalidUtf8", "POST", save, json,
         "{\"uid\":\"11\",\"nick\":\"A\xC3\x28\",\"score\":999}", 400},
        {"NickNumber", "POST", save, json, withMember("nick", 7), 400},
        {"ScoreMissing", "POST", save, json, withoutMember("score"), 400},
        {"ScoreNegative", "POST", save, json, withMember("score", -1), 400},
        {"ScoreOver32Bits", "POST", save, json, withMember("score", 2147483648LL), 400},
        {"ScoreFraction", "POST", save, json, withMember("score", 1000.5), 400},
        {"ScoreText", "POST", save, json, withMember("score", "1000"), 400},
        {"LevelNegative", "POST", save, json, withMember("savedLevel", -3), 400},
        {"RankText", "POST", save, json, withMember("rank", "first"), 400},
        {"AppverControlCharacter", "POST", save, json, withMember("appver", "1.0\x01"), 400},
        {"TournamentScoreNegative", "POST", "/api/basic/zumbrel/savetrnmnt", json, withMember("score", -5), 400},
        {"NickUpdateNickBlank", "POST", "/api/basic/zumbrel/nickupdate", json, withMember("nick", ""), 400},
        {"BoardUidLetters", "GET", "/api/basic/zumbrel/start/get/abc", "", "", 400},
        {"BoardUidTooLong", "GET", "/api/basic/zumbrel/start/get/123456789012345678901", "", "", 400},
        {"BoardUidEscaped", "GET", "/api/basic/zumbrel/start/get/11%27%3B", "", "", 400},
        {"TournamentBoardUidEmpty", "GET", "/api/basic/zumbrel/start/gettrnmnt/", "", "", 404},
        {"UnknownPath", "GET", "/api/basic/zumbrel/scores", "", "", 404},
        {"OutsideApi", "GET", "/basic/zumbrel/start/get/11", "", "", 404},
        {"GetOnSave", "GET", save, "", "", 405},
        {"PutOnSave", "PUT", save, json, scoreItemBody("11", "Ann", 999), 405},
        {"DeleteOnBoard", "DELETE", "/api/basic/zumbrel/start/get/11", "", "", 405},
        {"PostOnBoard", "POST", "/api/basic/zumbrel/start/get/11", json, scoreItemBody("11", "Ann", 999), 405},
    };
}

class BadInputTest : public ::testing::TestWithParam<Backend> {};

// Stores one player on both boards, takes both replies as text, sends the bad requests one after
// another to the same server, and then compares the replies again. The status check names the case
// that got through; the final comparison catches a change made despite a correct error reply.
TEST_P(BadInputTest, EveryBadRequestGetsA4xxAndChangesNothing) {
    ScratchDir dir;
    auto store = openTestStore(GetParam(), dir);
    if (!store) GTEST_SKIP() << "redis-server is not installed (apt-get install redis-server): Redis store not tested";
    // With the default schedule this is one hour before tournament 2972 ends, since (1797796800 -
    // 331200) / 604800 is exactly 2972.
    ManualServerClock clock(1797796800 - 3600);
    RunningServer server(testConfig(), *store, clock);
    auto client = server.client();

    // These two saves must succeed, or the comparisons at the end would have no stored scores to
    // protect.
    ASSERT_EQ(client.Post("/api/basic/zumbrel/save", scoreItemBody("11", "Ann", 100), "application/json")->status, 200);
    ASSERT_EQ(client.Post("/api/basic/zumbrel/savetrnmnt", scoreItemBody("11", "Ann", 50), "application/json")->status,
              200);
    const std::string worldBefore = client.Get("/api/basic/zumbrel/start/get/11")->body;
    const std::string tournamentBefore = client.Get("/api/basic/zumbrel/start/gettrnmnt/11")->body;

    for (const auto& c : badRequests()) {
        SCOPED_TRACE(c.name);
        // The method is a const char*, so it is wrapped in std::string to compare the text and not
        // the pointers. Whatever is not GET, POST or PUT is sent as DELETE.
        httplib::Result res = std::string(c.method) == "GET"    ? client.Get(c.path.c_str())
                              : std::string(c.method) == "POST" ? client.Post(c.path.c_str(), c.body, c.contentType.c_str())
                              : std::string(c.method) == "PUT"  ? client.Put(c.path.c_str(), c.body, c.contentType.c_str())
                                                                : client.Delete(c.path.c_str());
        // A Result without a response converts to false, and it must not be dereferenced below.
        ASSERT_TRUE(res) << "no reply";
        EXPECT_EQ(res->status, c.status) << res->body;
        // rfind with position 0 tests for a prefix, so a charset after the media type is accepted.
        EXPECT_EQ(res->get_header_value("Content-Type").rfind("application/json", 0), 0u);
        // With exceptions turned off, a body that is not JSON gives a discarded value. That is not
        // an object, so the next check fails and prints the body.
        const Json error = Json::parse(res->body, nullptr, false);
        ASSERT_TRUE(error.is_object()) << res->body;
        EXPECT_EQ(error["status"], c.status);
        EXPECT_TRUE(error["error"].is_string());
    }

    EXPECT_EQ(client.Get("/api/basic/zumbrel/start/get/11")->body, worldBefore);
    EXPECT_EQ(client.Get("/api/basic/zumbrel/start/gettrnmnt/11")->body, tournamentBefore);
    // The longest nick that is allowed: 32 characters, counted as characters, not bytes.
    std::string emoji32;
    // 32 emoji take 128 bytes, so a limit of 32 counted in bytes would refuse them. Together with
    // the refused 33 this pins the limit from both sides. It runs after the comparisons because it
    // is a valid save under another nick.
    for (int i = 0; i < 32; ++i) emoji32 += "🎮";
    auto ok = client.Post("/api/basic/zumbrel/save", scoreItemBody("11", emoji32, 100), "application/json");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
}

// Runs the test once for each backend and puts the backend's name in the test name, so a failure
// shows which store it came from.
INSTANTIATE_TEST_SUITE_P(Stores, BadInputTest, ::testing::Values(Backend::Sqlite, Backend::Redis),
                         [](const auto& param) { return std::string(backendName(param.param)); });

} // namespace
} // namespace zumbrel::server::test
