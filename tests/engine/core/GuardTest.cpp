/*
 * Checks that guarded runs a piece of work, tells by its result whether it finished, and turns a
 * thrown exception into a log line so that the caller carries on.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Guard.h"
#include "engine/Log.h"

using namespace zumbrel;

TEST(GuardTest, AFailureIsLoggedWithWhatFailedAndPlayGoesOn) {
    LogCapture log;
    int after = 0;
    EXPECT_FALSE(guarded("FB Event err", [] { throw std::runtime_error("no service"); }));
    ++after;
    EXPECT_TRUE(log.contains("FB Event err: no service"));
    EXPECT_EQ(after, 1);
}

TEST(GuardTest, WorkThatFinishesLogsNothingAndBuildsNoText) {
    LogCapture log;
    int ran = 0, built = 0;
    // Passed as a function, not as a string, so that guarded can put off building the text.
    auto what = [&] {
        ++built;
        return std::string("hook");
    };
    EXPECT_TRUE(guarded(what, [&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(built, 0) << "the text is made only for a failure";
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(guarded(what, [] { throw std::logic_error("broke"); }));
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(log.contains("hook: broke"));
}
