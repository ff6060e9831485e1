/*
 * Checks how command line arguments become options or an error text. The environment is passed in
 * as a function, so the fake lookups below decide the data directory instead of the machine's own
 * variables. A table covers what parses and what is refused; the other tests check the values, the
 * default directory and the usage text, which has to keep up with the flags and the script
 * commands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/ScriptDriver.h"

using namespace zumbrel;

namespace {

// Answers as getenv does, with a null pointer for a variable that is not set.
const char* fakeEnv(const char* name) {
    if (std::string(name) == "XDG_DATA_HOME") return "/xdg";
    if (std::string(name) == "HOME") return "/home/p";
    return nullptr;
}
const char* homeOnly(const char* name) { return std::string(name) == "HOME" ? "/home/p" : nullptr; }
// Gives a relative XDG path but a good HOME, so the fallback from one to the other can be seen.
const char* relativeXdg(const char* name) {
    if (std::string(name) == "XDG_DATA_HOME") return "rel/dir";
    return homeOnly(name);
}

struct Case {
    // The program's own name is not part of the list; an empty list is a valid command line.
    std::vector<std::string> args;
    std::string error;  // empty: parses
};

} // namespace

TEST(AppOptionsTest, ArgumentTable) {
    const std::vector<Case> cases = {
        {{}, ""},
        {{"--headless", "--script", "a.zs", "--seed", "42", "--max-seconds", "30"}, ""},
        {{"--data-dir=/tmp/x", "--settings", "s.json", "--demo"}, ""},
        {{"--help"}, ""},
        {{"--version"}, ""},
        {{"--headless", "--verbose"}, ""},
        {{"-v"}, ""},
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"extra"}, "unknown argument 'extra'"},
        {{"--seed"}, "--seed needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "12x"}, "--seed needs a whole number"},
        {{"--max-seconds", "0"}, "--max-seconds needs a number"},
        {{"--max-seconds", "inf"}, "--max-seconds needs a number"},
        {{"--data-dir"}, "--data-dir needs a directory"},
        {{"--script", "a.zs"}, "--script runs only with --headless"},
        {{"--draw", "raster"}, ""},
        {{"--draw=gpu"}, ""},
        {{"--draw", "auto"}, ""},
        {{"--draw", "opengl"}, "--draw needs auto, raster or gpu"},
        {{"--draw"}, "--draw needs auto, raster or gpu"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        const ParsedOptions r = AppOptions::parse(c.args, fakeEnv);
        if (c.error.empty()) {
            EXPECT_TRUE(r.options.has_value()) << r.error;
        } else {
            EXPECT_FALSE(r.options.has_value());
            // Only a fragment has to match, so the message may say more around it.
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        }
    }
}

TEST(AppOptionsTest, ValuesLandInTheirFields) {
    // Mixes the two spellings, a value as the next argument and a value after an equals sign. The
    // lone dash is taken as the script's name and not as an unknown flag.
    const auto r = AppOptions::parse({"--headless", "--script", "-", "--seed", "7", "--max-seconds=2.5",
                                      "--data-dir", "/d", "--settings", "s.json"},
                                     fakeEnv);
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->scriptFile, "-");
    EXPECT_EQ(r.options->seed, 7u);
    EXPECT_EQ(r.options->maxSeconds, 2.5);
    EXPECT_EQ(r.options->dataDir, "/d");
    EXPECT_EQ(r.options->settingsFile, "s.json");
    EXPECT_FALSE(r.options->verbose);
    EXPECT_TRUE(AppOptions::parse({"--verbose"}, fakeEnv).options->verbose);
    EXPECT_EQ(r.options->drawing, "auto");
    EXPECT_EQ(AppOptions::parse({"--draw=raster"}, fakeEnv).options->drawing, "raster");
}

TEST(AppOptionsTest, TheDataDirectoryFollowsXdgThenHome) {
    EXPECT_EQ(AppOptions::parse({}, fakeEnv).options->dataDir, "/xdg/zumbrel");
    EXPECT_EQ(AppOptions::parse({}, homeOnly).options->dataDir, "/home/p/.local/share/zumbrel");
    // The fallback adds .local/share under HOME, whereas an absolute XDG path gets only the game's
    // folder.
    EXPECT_EQ(AppOptions::defaultDataDir(relativeXdg), "/home/p/.local/share/zumbrel")
        << "a relative XDG_DATA_HOME is ignored";
    EXPECT_EQ(AppOptions::parse({}, fakeEnv).options->maxSeconds, AppOptions::kDefaultMaxSeconds);
}

TEST(AppOptionsTest, TheUsageNamesEveryFlagAndTheScreenOrigin) {
    const std::string usage = AppOptions::usage();
    for (const char* flag : {"--data-dir", "--seed", "--settings", "--headless", "--script", "--max-seconds",
                             "--version", "--help", "--demo", "--verbose", "--draw", "BOTTOM LEFT"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

TEST(AppOptionsTest, TheUsageListsEveryScriptCommand) {
    const std::string usage = AppOptions::usage();
    // The line break, the indent and the space after the name tie the match to a command's own
    // entry, so a mention inside a sentence or a longer name that begins the same does not count.
    for (const std::string& name : ScriptDriver::commandNames())
        EXPECT_NE(usage.find("\n  " + name + " "), std::string::npos) << name;
}
