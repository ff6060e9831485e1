/*
 * Checks how one line of a script is cut into a command name, its arguments and the untouched
 * rest, and how argument texts become numbers. Blank lines and lines that open with # give no
 * result, while arguments of the wrong shape throw ScriptLineError.
 */
#include "app/ScriptLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zumbrel;

TEST(ScriptLineTest, WordsAreSplitAtAnyWhiteSpaceAndTheRestKeepsItsSpacing) {
    struct Case {
        std::string raw;
        std::string name;
        std::vector<std::string> args;
        std::string rest;
    } cases[] = {
        {"frames 2", "frames", {"2"}, "2"},
        {"  type  two  words \r", "type", {"two", "words"}, "two  words"},
        {"remote\tkey\vvalue\f", "remote", {"key", "value"}, "key\vvalue"},
        {"state", "state", {}, ""},
        {"#x not a comment?", "", {}, ""},  // a comment: no command
        {"a#b c", "a#b", {"c"}, "c"},
        {"\xff go", "\\xFF", {"go"}, "go"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        const auto line = ScriptLine::parse(c.raw);
        // An empty expected name marks a line that yields no command, so the loop moves on before
        // anything dereferences the optional.
        if (c.name.empty()) {
            EXPECT_FALSE(line.has_value());
            continue;
        }
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->name, c.name);
        EXPECT_EQ(line->args, c.args);
        EXPECT_EQ(line->rest, c.rest);
    }
    for (const char* blank : {"", " ", "\t\r", "\v", "\f \v", "   # note"})
        EXPECT_FALSE(ScriptLine::parse(blank).has_value()) << blank;
}

TEST(ScriptLineTest, ArgumentsOutOfShapeAreScriptErrors) {
    EXPECT_EQ(ScriptLine::number("-2.5", "X"), -2.5);
    EXPECT_EQ(ScriptLine::seconds("0"), 0.0);
    EXPECT_EQ(ScriptLine::wholeCount("999999999999"), 999999999999LL);
    for (const char* bad : {"", "nan", "inf", "1e999", "1x", "0x"})
        EXPECT_THROW(ScriptLine::number(bad, "X"), ScriptLineError) << bad;
    EXPECT_THROW(ScriptLine::seconds("-0.001"), ScriptLineError);
    // Twelve digits still pass above, while 1000000000000 with its thirteen is refused. The last
    // entry is a full-width one, which is not an ASCII digit.
    for (const char* bad : {"", "-1", "+1", "1.0", "1000000000000", "１"})
        EXPECT_THROW(ScriptLine::wholeCount(bad), ScriptLineError) << bad;
}
