/*
 * Runs script lines through the driver against a whole app in the same process and checks the JSON
 * replies, the exit status and the limit on simulated time. A line goes through execute for a
 * single reply, or a stream goes through run, which writes one JSON line per command and returns
 * the status. The driver keeps its state between lines: a bad command or a spent time limit ends
 * the run. That is why most tests build their own harness. Smaller tests cover the UTF-8 escaping,
 * the loading bar and the app-open ad on return.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/LoadingBar.h"
#include "app/ScriptDriver.h"
#include "app/Utf8Escape.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "platform/LocalAdNetwork.h"
#include "platform/PlatformServices.h"

using namespace zumbrel;
using json = nlohmann::ordered_json;

namespace {

// The whole app in-process on an in-memory store, on the engine demo scene: the same code the
// executable runs headless.
struct Harness {
    // Time and the random generator are shared by the whole process, so both are reset before the
    // app is built; otherwise a test would depend on those run before it.
    explicit Harness(double maxSeconds = 60) {
        Time::reset();
        Random::global().seed(1);
        GameApp::Config config;  // no data dir: in-memory store and events
        config.demo = true;
        app = std::make_unique<GameApp>(config);
        app->start();
        driver = std::make_unique<ScriptDriver>(*app, maxSeconds);
    }
    // A line without a reply gives a null JSON value here; tests that must tell the two apart call
    // execute directly.
    json run(const std::string& line) {
        auto reply = driver->execute(line);
        return reply ? *reply : json();
    }
    // Declared before the driver, which works on this app, so that the driver is destroyed first.
    std::unique_ptr<GameApp> app;
    std::unique_ptr<ScriptDriver> driver;
};

struct ErrorCase {
    std::string line;
    std::string error;  // a fragment of the error text
    // True for a line that could not be understood, which ends the run with the bad-command
    // status. False for a well-formed command that the game cannot carry out at the moment, which
    // leaves the status at 0.
    bool endsRun;       // a bad command or argument
};

} // namespace

TEST(ScriptDriverTest, ErrorReplies) {
    const std::vector<ErrorCase> cases = {
        {"frobnicate", "unknown command 'frobnicate'", true},
        {"frames", "'frames' takes 1 argument(s), got 0", true},
        {"frames -3", "N must be a whole number", true},
        {"frames 1.5", "N must be a whole number", true},
        {"wait soon", "SECONDS must be a number", true},
        {"wait -1", "must not be negative", true},
        {"clock tomorrow", "+SECONDS must be a number", true},
        {"clock 1e13", "within a thousand years", true},
        {"autoplay 5 alone", "autoplay takes SECONDS [--stay] [--human] [--level N]", true},
        {"autoplay 5 --level soon", "must be a whole number", true},
        {"tap 10", "takes 2 argument(s)", true},
        {"tap 9999 10", "off the 540x960 screen", true},
        {"drag 1 2 3 4", "takes 5 argument(s)", true},
        {"key home", "the only key is 'back'", true},
        {"ads maybe", "ads takes fill, nofill, close or reward", true},
        {"net sideways", "net takes online, offline or wait", true},
        {"screenshot shot.jpg", "a screenshot is a .png file", true},
        {"state now", "takes 0 argument(s)", true},
        {"autoplay x", "SECONDS must be a number", true},
        {"remote onlykey", "takes at least 2", true},
        {"press nowhere", "no button at nowhere", false},
        {"press title", "no button at title", false},
        {"shown nowhere", "no object at nowhere", false},
        {"text Main Camera", "no text at Main Camera", false},
        {"shown", "takes at least 1", true},
        {"text sky", "no text at sky", false},
        {"level", "level is not available yet", false},
        {"autoplay 1", "autoplay is not available yet", false},
        {"type hello", "no input field is focused", false},
        {"ads close", "no ad is shown", false},
        {"invoke Nobody nothing", "no operation Nobody.nothing", false},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case needs a new harness, because a bad command leaves the driver refusing whatever
        // follows.
        Harness h;
        h.run("frames 10");  // past the loader, into the demo scene
        const json reply = h.run(c.line);
        // The reply repeats the first word of the line, even for an unknown command.
        const std::string name = c.line.substr(0, c.line.find(' '));
        EXPECT_EQ(reply["cmd"], name);
        ASSERT_TRUE(reply.contains("error")) << reply.dump();
        EXPECT_NE(reply["error"].get<std::string>().find(c.error), std::string::npos) << reply.dump();
        EXPECT_EQ(h.driver->exitStatus(), c.endsRun ? ScriptDriver::kExitBadCommand : 0);
        // After a bad command nothing more runs; after a refusal the script goes on.
        EXPECT_EQ(h.run("frames 1").contains("error"), c.endsRun);
    }
}

TEST(ScriptDriverTest, CommentsAndBlankLinesGetNoReply) {
    Harness h;
    EXPECT_FALSE(h.driver->execute("# a comment"));
    EXPECT_FALSE(h.driver->execute("   \t"));
    EXPECT_FALSE(h.driver->execute("\v"));  // white space without a word once crashed the driver
    EXPECT_FALSE(h.driver->execute(" \f\v "));
    EXPECT_FALSE(h.driver->execute(""));
    // Blanks around a command are dropped, and so is the carriage return of a Windows line ending.
    EXPECT_EQ(h.run("  frames 2  \r"), (json{{"cmd", "frames"}, {"frames", 2}}));
}

// One press makes the count 1, an invocation with argument 3 makes it 4, and a tap makes it 5, so
// all three routes reach the same counter.
TEST(ScriptDriverTest, TheDemoButtonCountsPressesTapsAndInvocations) {
    Harness h;
    h.run("frames 10");
    EXPECT_EQ(h.run("state")["state"]["scene"], "game");
    EXPECT_EQ(h.run("text countButton")["text"], "0");
    EXPECT_EQ(h.run("press countButton"), (json{{"cmd", "press"}, {"path", "countButton"}, {"press", true}}));
    EXPECT_EQ(h.run("text countButton")["text"], "1");
    EXPECT_EQ(h.run("invoke DemoScene countPress 3")["invoke"], "DemoScene.countPress");
    EXPECT_EQ(h.run("text countButton")["text"], "4");
    // The position in the reply can be fed straight to tap, since both use the same screen
    // coordinates.
    const json screen = h.run("pos countButton")["screen"];
    const json tap = h.run("tap " + std::to_string(screen["x"].get<double>()) + " " +
                           std::to_string(screen["y"].get<double>()));
    EXPECT_EQ(tap["tap"]["button"], "demoCanvas/countButton");
    EXPECT_EQ(h.run("text countButton")["text"], "5");
    EXPECT_EQ(h.run("state")["state"]["presses"], 5);
}

TEST(ScriptDriverTest, StoreRepliesCarryTheValueOrNull) {
    Harness h;
    h.app->platform().store->setInt("gold", 10);
    h.app->platform().store->setString("nick", "Ann");
    EXPECT_EQ(h.run("store gold"), (json{{"cmd", "store"}, {"key", "gold"}, {"value", 10}}));
    EXPECT_EQ(h.run("store nick")["value"], "Ann");
    EXPECT_TRUE(h.run("store missing")["value"].is_null());
}

TEST(ScriptDriverTest, SimulatedTimeIsBoundedAndEndsTheRun) {
    // Times too long for a frame count must still meet the bound, not pass as no time at all.
    for (const std::string line : {"wait 5", "wait 1e300", "drag 1 1 2 2 1e300"}) {
        SCOPED_TRACE(line);
        // With a limit of 1 s each of the three lines asks for too much. A time of 1e300 s does
        // not fit any whole frame count, so it has to be compared with the limit before it is
        // converted.
        Harness h(1.0);
        const json reply = h.run(line);
        ASSERT_TRUE(reply.contains("error")) << reply.dump();
        EXPECT_NE(reply["error"].get<std::string>().find("time limit of 1 s"), std::string::npos) << reply.dump();
        EXPECT_EQ(h.driver->exitStatus(), ScriptDriver::kExitTimeLimit);
        // The small allowance is for rounding when frame times are added up.
        EXPECT_LE(h.driver->runner().simulatedSeconds(), 1.0 + 1e-9);
    }
}

TEST(ScriptDriverTest, RunStopsAtABadCommandWithStatus2) {
    Harness h;
    std::istringstream script("frames 1\n# skipped\n\nfly away\nframes 1\n");
    std::ostringstream out;
    EXPECT_EQ(h.driver->run(script, out), 2);
    std::vector<json> lines;
    std::istringstream replies(out.str());
    for (std::string l; std::getline(replies, l);) lines.push_back(json::parse(l));
    // The comment and the blank line give no reply and the last line is not reached, which leaves
    // the replies to the first frames command and to the bad one.
    ASSERT_EQ(lines.size(), 2u) << out.str();
    EXPECT_EQ(lines[1]["cmd"], "fly");
}

TEST(ScriptDriverTest, BrokenUtf8StillGivesOneWholeJsonLine) {
    Harness h;
    // The tap gives the input field the focus that type needs. In the last line the lead byte C3
    // expects a continuation byte but meets a bracket, so only the lead byte is escaped and the
    // bracket stays.
    std::istringstream script("frames 10\ntap 270 106\ntype \xff\xfeok\n\xc3(\n");
    std::ostringstream out;
    EXPECT_EQ(h.driver->run(script, out), 2) << "the last line is no command";
    std::vector<json> replies;
    std::istringstream lines(out.str());
    // The parser throws on ill-formed UTF-8, so each line parsing is the proof.
    for (std::string l; std::getline(lines, l);) ASSERT_NO_THROW(replies.push_back(json::parse(l))) << l;
    ASSERT_EQ(replies.size(), 4u) << out.str();
    EXPECT_EQ(replies[2]["type"], "\\xFF\\xFEok");
    EXPECT_EQ(replies[2]["text"], "\\xFF\\xFEok") << "the field gets the escaped text, never the broken bytes";
    EXPECT_EQ(replies[3]["cmd"], "\\xC3(");
}

TEST(ScriptDriverTest, BrokenUtf8FromTheGameIsEscapedInTheReplyToo) {
    Harness h;
    h.run("frames 1");
    h.run("log");
    // E2 82 begins a three-byte character, and the space after it cannot complete it, so both
    // bytes must come out escaped.
    Log::debug("a broken \xe2\x82 line");
    const json reply = h.run("log");
    // A strict dump throws on ill-formed UTF-8: the reply itself must already be clean.
    ASSERT_NO_THROW(reply.dump()) << reply.dump(-1, ' ', false, json::error_handler_t::replace);
    ASSERT_FALSE(reply["log"].empty());
    EXPECT_EQ(reply["log"].back(), "a broken \\xE2\\x82 line");
}

TEST(Utf8EscapeTest, OnlyBytesOutsideAValidCharacterAreEscaped) {
    // Pairs of input and expected text, where equal halves mean that the input is already valid.
    // One literal is split after its hex escape because the letter b is a hex digit and would
    // otherwise be read as part of it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"},
        {"caf\xc3\xa9 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xf0\x9f\x98\x80"},  // two- and four-byte characters
        {"a\xff" "b", "a\\xFFb"},
        {"\xc0\xaf", "\\xC0\\xAF"},                   // overlong "/"
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},          // a surrogate
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}, // past U+10FFFF
        {"\xe2\x82", "\\xE2\\x82"},                   // cut short at the end
        {"\xe2\x82\xac\xe2", "\xe2\x82\xac\\xE2"},    // a whole euro sign, then a stray lead byte
    };
    for (const auto& [in, escaped] : cases) {
        EXPECT_EQ(escapeBrokenUtf8(in), escaped) << escaped;
        // Ties the two functions together: a text is valid exactly when escaping leaves it
        // unchanged.
        EXPECT_EQ(isValidUtf8(in), in == escaped) << escaped;
        EXPECT_TRUE(isValidUtf8(escapeBrokenUtf8(in))) << escaped;
    }
    // The overload for JSON works in place and reaches keys as well as strings nested in arrays,
    // while the number is left alone. The backslashes are doubled in the dump because JSON escapes
    // them itself.
    json object = {{"ok\xff", {"x\xfe", 1}}};
    escapeBrokenUtf8(object);
    EXPECT_EQ(object.dump(), R"({"ok\\xFF":["x\\xFE",1]})");
}

TEST(ScriptDriverTest, QuitEndsTheRunCleanly) {
    Harness h;
    std::istringstream script("quit\nframes 1\n");
    std::ostringstream out;
    EXPECT_EQ(h.driver->run(script, out), 0);
    // Compared as text, so the order of the keys and the closing line break are fixed too. The
    // single line also shows that nothing ran after quit.
    EXPECT_EQ(out.str(), "{\"cmd\":\"quit\",\"quit\":true}\n");
}

TEST(LoadingBarTest, TheBarIsProgressOverPointNineWithinZeroToOne) {
    // For example 0.45 / 0.9 gives 0.5. A progress of 1 would give about 1.11 and is cut to 1, and
    // -1 is cut to 0.
    const std::vector<std::pair<float, float>> cases = {{0, 0}, {0.45f, 0.5f}, {0.9f, 1}, {1, 1}, {-1, 0}};
    for (auto [progress, bar] : cases) EXPECT_FLOAT_EQ(LoadingBar::barFor(progress), bar) << progress;
}

TEST(ScriptDriverTest, StateListsPendingRemindersAndTheNoticeOfADueOne) {
    Harness h;
    PlatformServices& p = h.app->platform();
    // The channel is registered before the reminder that names it by its id.
    p.notifications->registerChannel({"reward", "Rewards", "Rewards waiting"});
    const DateTime soon = deviceClock().now().addSeconds(30);
    p.notifications->schedule("Gold is waiting", "Come back for your gold", "reward", soon, true);
    json s = h.run("state");
    ASSERT_EQ(s["state"]["notifications"].size(), 1u);
    EXPECT_EQ(s["state"]["notifications"][0]["title"], "Gold is waiting");
    EXPECT_EQ(s["state"]["notifications"][0]["fireTime"], soon.format());
    EXPECT_TRUE(s["state"]["notice"].is_null());
    // Moving the clock 31 s passes the 30 s fire time without running that many frames; the two
    // frames after it let the app turn the due reminder into a notice.
    h.run("clock +31");
    h.run("frames 2");
    s = h.run("state");
    EXPECT_TRUE(s["state"]["notifications"].empty());
    EXPECT_EQ(s["state"]["notice"], "Gold is waiting");
}

// Uses the real game instead of the demo scene, because the ad depends on the tutorial being
// finished. The scripted waits add up to 21.5 s, well under the driver's limit of 60 s.
TEST(GameAppTest, ComingBackToTheWindowOffersAnAppOpenAd) {
    Time::reset();
    GameApp::Config config;
    config.headless = true;
    GameApp app(config);
    app.start();
    ScriptDriver driver(app, 60);
    driver.execute("wait 4.5");
    driver.execute("autoplay 15"); // a first launch shows no full-screen ad until its tutorial is done
    driver.execute("wait 2");      // the app-open ad has loaded meanwhile
    // The replies above are not looked at, so this makes sure that no earlier ad is still up and
    // could be mistaken for the one on return.
    ASSERT_FALSE(app.platform().ads->overlay().has_value());
    app.setPaused(true);
    EXPECT_FALSE(app.platform().ads->overlay().has_value()) << "leaving shows nothing";
    app.setPaused(false);
    ASSERT_TRUE(app.platform().ads->overlay().has_value());
    EXPECT_EQ(app.platform().ads->overlay()->format, AdFormat::AppOpen);
}
