/*
 * Runs the event log and the services that write to it against a temporary data directory, then
 * checks the resulting lines. LocalEventService and LocalAttribution share one EventLog, so what
 * they log can be read back through the events.jsonl file or through readNew. Social start-up
 * finishes only when the main thread queue is drained.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/MainThreadQueue.h"
#include "platform/LocalAttribution.h"
#include "platform/LocalEventService.h"
#include "support/TempDir.h"

namespace zumbrel {
namespace {

class EventServicesTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // The clock is fixed, so each line carries 05.03.2026 17:08:09 (day first) and whole lines can
    // be compared as text.
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>(
        dir.path().string(), [] { return DateTime::fromParts(2026, 3, 5, 17, 8, 9); });

    // Opens the file again on each call, so a line counts only once the log has really written it
    // out.
    std::vector<std::string> fileLines() {
        std::ifstream in(dir.file("events.jsonl"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(EventServicesTest, EveryEventIsOneJsonLineInTheDataDirectory) {
    LocalEventService analytics("analytics", log);
    analytics.logEvent("ad_impression", {{"ad_platform", std::string("zumbrel-local")},
                                         {"ad_source", std::string("house")},
                                         {"value", 0.025},
                                         {"count", int64_t{3}},
                                         {"currency", std::string("USD")}});
    analytics.logEvent("level_5");
    const auto lines = fileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              R"({"time":"05.03.2026 17:08:09","service":"analytics","name":"ad_impression",)"
              R"("params":{"ad_platform":"zumbrel-local","ad_source":"house","value":0.025,"count":3,"currency":"USD"}})");
    EXPECT_EQ(lines[1], R"({"time":"05.03.2026 17:08:09","service":"analytics","name":"level_5","params":{}})");
    // An empty event name is refused with an exception, while an empty parameter list is fine and
    // is written as {}.
    EXPECT_THROW(analytics.logEvent(""), std::invalid_argument);
}

TEST_F(EventServicesTest, ReaderReturnsOnlyWhatIsNew) {
    LocalEventService social("social", log);
    social.start();
    EXPECT_FALSE(social.isStarted());
    MainThreadQueue::drain();
    EXPECT_TRUE(social.isStarted());
    social.activateApp();
    EXPECT_EQ(log->readNew().size(), 2u);
    // Reading moves the log's position forward, so a second call with nothing logged in between
    // comes back empty.
    EXPECT_TRUE(log->readNew().empty());
    social.logEvent("Level Started", {{"level", std::string("3")}});
    const auto fresh = log->readNew();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(fresh[0])["params"]["level"], "3");
}

TEST_F(EventServicesTest, AttributionKeepsTheAppTokenOutAndDropsRepeatedTransactions) {
    LocalAttribution attribution(log);
    attribution.start({"SECRETAPPTOK"});
    attribution.trackEvent("lvlrch");
    attribution.trackEvent("lvlrch");
    // The second argument is the transaction id. Both lvlrch events have none and are both kept,
    // while the repeated lvl005 id is dropped: one start line, two lvlrch and one lvl005 make
    // four.
    attribution.trackEvent("lvl005", "lvl005");
    attribution.trackEvent("lvl005", "lvl005");
    const auto lines = fileLines();
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& line : lines) EXPECT_EQ(line.find("SECRETAPPTOK"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(lines[3])["name"], "lvl005");
}

TEST(EventLog, WithoutADataDirectoryKeepsLinesInMemory) {
    EventLog log("");
    log.append("analytics", "x");
    EXPECT_EQ(log.readNew().size(), 1u);
    EXPECT_TRUE(log.path().empty());
}

} // namespace
} // namespace zumbrel
