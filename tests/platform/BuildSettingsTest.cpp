/*
 * Checks how settings are built from defaults and an optional JSON file, and how bad input is
 * reported. A file is laid over the defaults, so a key it leaves out keeps its default value.
 * Wrong types, values out of range and unknown keys each raise a SettingsError that names the
 * source and the problem, so a bad file is never half applied.
 */
#include "platform/BuildSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/HostileFiles.h"

namespace zumbrel {
namespace {

TEST(BuildSettings, DefaultsWithoutAFile) {
    const BuildSettings s = BuildSettings::load("");
    EXPECT_EQ(s.scoreServerApi(), "http://127.0.0.1:6088/api");
    EXPECT_EQ(s.adFillRate, 1.0);
    EXPECT_EQ(s.consentRegion, "none");
    EXPECT_EQ(s.attributionToken("level5"), "lvl005");
    EXPECT_EQ(s.attributionToken("nothing"), "");
}

TEST(BuildSettings, FileOverridesOnlyWhatItNames) {
    test::TempDir dir;
    const std::string path = dir.file("settings.json");
    std::ofstream(path) << R"({"scoreServerHost":"scores.local","scoreServerPort":7000,
        "consentRegion":"EEA","adFillRate":0.25,"remoteConfigSource":"/tmp/remote.json",
        "attributionEventTokens":{"level5":"abc123"}})";
    const BuildSettings s = BuildSettings::load(path);
    EXPECT_EQ(s.scoreServerApi(), "http://scores.local:7000/api");
    EXPECT_EQ(s.consentRegion, "EEA");
    EXPECT_TRUE(BuildSettings::regionNeedsConsentForm(s.consentRegion));
    EXPECT_EQ(s.adFillRate, 0.25);
    EXPECT_EQ(s.remoteConfigSource, "/tmp/remote.json");
    EXPECT_EQ(s.attributionToken("level5"), "abc123");
    // The token table is merged entry by entry: the file replaces level5, and level10 keeps its
    // default.
    EXPECT_EQ(s.attributionToken("level10"), "lvl010");
    EXPECT_EQ(s.privacyPage, BuildSettings{}.privacyPage);
}

TEST(BuildSettings, BadFilesAreClearErrors) {
    // Each text breaks one rule, and the expected part of the message must be specific enough to
    // show that this rule, and not an earlier one, refused it. A misspelt key is an error too;
    // ignoring it would leave the default in force unnoticed.
    struct Case {
        const char* text;
        const char* messagePart;
    } cases[] = {
        {"{", "not valid JSON"},
        {"[1]", "must be a JSON object"},
        {R"({"scoreServerPort":"6088"})", "'scoreServerPort' must be an integer"},
        {R"({"scoreServerPort":70000})", "between 1 and 65535"},
        {R"({"adFillRate":1.5})", "'adFillRate' must be between 0 and 1"},
        {R"({"adSdkKey":12})", "'adSdkKey' must be a text"},
        {R"({"consentRegion":"Mars"})", "one of EEA, UK, none"},
        {R"({"attributionEventTokens":{"level5":5}})", "'attributionEventTokens.level5'"},
        {R"({"scoreServerHost":"evil.example/x?"})", "plain host"},
        {R"({"scoreSeverHost":"typo"})", "unknown setting 'scoreSeverHost'"},
    };
    for (const Case& c : cases) {
        try {
            BuildSettings::fromJsonText(c.text, "test.json");
            // Reached only when the parser did not throw, which is the failure here.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos);
        }
    }
    // A path that was given but does not exist is an error and does not fall back to the defaults.
    EXPECT_THROW(BuildSettings::load("/nonexistent/settings.json"), SettingsError);
}

TEST(BuildSettings, FilesThatAreNotSmallRegularFilesAreRefusedAtOnce) {
    test::TempDir dir;
    for (const auto& hostile : test::hostileFiles(dir)) {
        try {
            BuildSettings::load(hostile.path);
            ADD_FAILURE() << "accepted " << hostile.path;
        } catch (const SettingsError& e) {
            const std::string message = e.what();
            // The message joins the path and the file reader's reason, so the user can tell which
            // file was refused and why.
            EXPECT_NE(message.find(hostile.path + ": " + hostile.errorPart), std::string::npos) << message;
        }
    }
}

TEST(BuildSettings, SummaryNeverShowsKeysOrTokens) {
    BuildSettings s;
    // The four planted values all contain the same word, so a single search of the summary covers
    // them all. The host and port must still appear.
    s.adSdkKey = "SECRETKEY-sdk";
    s.attributionAppToken = "SECRETAPPTOK";
    s.adUnitRewarded = "SECRETUNIT00000f";
    s.attributionEventTokens["level5"] = "SECRET";
    const std::string line = s.summary();
    EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    EXPECT_NE(line.find("127.0.0.1:6088"), std::string::npos);
}

} // namespace
} // namespace zumbrel
