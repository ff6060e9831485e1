#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"

namespace zumbrel {

// A bounded capture keeps the newest lines, counts what it dropped, and `take` still hands out
// each kept line exactly once even after a trim moved the lines it had already handed out.
TEST(LogCapture, BoundedCaptureKeepsTheNewestLinesAndCountsTheRest) {
    LogCapture log(10);
    for (int i = 0; i < 12; ++i) Log::debug("line " + std::to_string(i));
    std::vector<std::string> first = log.take();
    ASSERT_EQ(first.size(), 12u);  // under 1.5 x the limit nothing is trimmed yet
    for (int i = 12; i < 40; ++i) Log::debug("line " + std::to_string(i));
    EXPECT_LE(log.lines().size(), 15u);
    EXPECT_EQ(log.lines().back().find("line 39") != std::string::npos, true);
    EXPECT_EQ(log.dropped() + log.lines().size(), 40u);
    std::vector<std::string> second = log.take();
    ASSERT_FALSE(second.empty());
    // Lines handed out by the first take (0-11) never come again, even though trims moved them.
    int firstNumber = std::stoi(second.front().substr(second.front().rfind(' ') + 1));
    EXPECT_GE(firstNumber, 12) << second.front();
    EXPECT_NE(second.back().find("line 39"), std::string::npos);
    EXPECT_TRUE(log.take().empty());
    log.clear();
    EXPECT_EQ(log.dropped(), 0u);
}

TEST(LogCapture, UnboundedCaptureKeepsEverything) {
    LogCapture log;
    for (int i = 0; i < 500; ++i) Log::debug("x");
    EXPECT_EQ(log.count("x"), 500);
    EXPECT_EQ(log.dropped(), 0u);
}

} // namespace zumbrel
