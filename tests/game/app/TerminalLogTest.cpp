/*
 * Runs a TerminalLog against a string stream and checks what reaches the terminal for lines sent
 * through the global Log. With a log file and no verbose flag the stream gets the path of the file
 * and a closing summary with the latest failures; otherwise it gets each line as logged and no
 * summary.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/TerminalLog.h"
#include "engine/Log.h"

using namespace zumbrel;

namespace {

// A short run's worth of lines: three ordinary ones and two failures.
void logARun() {
    Log::debug("ADS INITING..");
    Log::debug("startCountdown Error: bad date");
    Log::debug("the terrain is ready");
    Log::debug("***INTERSTITIAL FAILED!!");
    Log::debug("***BANNER SHOWN");
}

} // namespace

TEST(TerminalLogTest, WithoutVerboseTheTerminalShowsWhereTheLogIsAndASummary) {
    std::ostringstream out;
    {
        TerminalLog terminal(out, false, "/data/zumbrel.log");
        terminal.begin();
        logARun();
        EXPECT_EQ(out.str().find("ADS INITING"), std::string::npos) << "no debug line while running";
        terminal.finish();
    }
    // The block above has already destroyed the TerminalLog, so this line must not find its way to
    // it any more.
    Log::debug("after the run");
    const std::string text = out.str();
    EXPECT_NE(text.find("the log goes to /data/zumbrel.log (--verbose"), std::string::npos) << text;
    EXPECT_NE(text.find("5 log lines, 2 report a failure; all in /data/zumbrel.log"), std::string::npos) << text;
    EXPECT_NE(text.find("  startCountdown Error: bad date\n  ***INTERSTITIAL FAILED!!\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("BANNER SHOWN"), std::string::npos) << text;
    EXPECT_EQ(text.find("after the run"), std::string::npos) << "a finished sink is detached";
}

TEST(TerminalLogTest, VerboseOrNoLogFileShowsEveryLineAndNoSummary) {
    // With an empty path there is no file to refer to, so the lines must be shown even though
    // verbose is off.
    for (auto [verbose, path] : std::vector<std::pair<bool, std::string>>{{true, "/data/zumbrel.log"}, {false, ""}}) {
        SCOPED_TRACE(path.empty() ? "no log file" : "verbose");
        std::ostringstream out;
        TerminalLog terminal(out, verbose, path);
        terminal.begin();
        logARun();
        terminal.finish();
        EXPECT_EQ(out.str(),
                  "ADS INITING..\nstartCountdown Error: bad date\nthe terrain is ready\n***INTERSTITIAL FAILED!!\n"
                  "***BANNER SHOWN\n");
    }
}

TEST(TerminalLogTest, OnlyTheLastFewFailuresAreListedEachOnOneShortLine) {
    std::ostringstream out;
    TerminalLog terminal(out, false, "log");
    // The lines count although begin was not called, so the sink listens from construction on.
    for (int i = 0; i < 5; ++i) Log::debug("load failed #" + std::to_string(i));
    Log::debug("Exception: " + std::string(400, 'x') + "\n  at somewhere");
    terminal.finish();
    const std::string text = out.str();
    EXPECT_NE(text.find("6 log lines, 6 report a failure"), std::string::npos) << text;
    // Six failures were logged, #0 to #4 and the exception. With #2 gone and #3 present, the list
    // holds the last three.
    EXPECT_EQ(text.find("#2"), std::string::npos) << text;
    EXPECT_NE(text.find("#3"), std::string::npos) << text;
    // "Exception: " takes 11 characters, which leaves kShownWidth - 11 for the x's before the
    // dots.
    EXPECT_NE(text.find(std::string(TerminalLog::kShownWidth - 11, 'x') + "...\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("at somewhere"), std::string::npos) << text;
}

TEST(TerminalLogTest, FailureWordsStartAWord) {
    // "the terrain" has "err" in the middle of a word and must not count, while "std::exception"
    // does because a word starts after the colons.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"FB Event err", true},       {"***Level Log Err: x", true}, {"CheckMainRank Err: x", true},
        {"******REWARDED FAILED!", true}, {"std::exception thrown", true}, {"the terrain", false},
        {"***BANNER LOADED!", false}, {"Ads: starting", false},
    };
    for (const auto& [line, failure] : cases) EXPECT_EQ(TerminalLog::reportsFailure(line), failure) << line;
}
