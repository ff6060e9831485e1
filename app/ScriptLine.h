#pragma once
// How the script driver reads a line and its arguments, apart from the game so that it can be
// tested and fuzzed on its own. Words are separated by any ASCII white space; a line that is
// blank or starts with '#' (after leading white space) is no command.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zumbrel {

// The script is wrong (unknown command, missing or malformed argument): the run ends.
class ScriptLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptLine {
    std::string name;               // the first word
    std::vector<std::string> args;  // the other words
    std::string rest;               // what follows the name, as written

    // Broken UTF-8 is escaped first (see Utf8Escape.h). Null for a blank or comment line.
    static std::optional<ScriptLine> parse(const std::string& rawLine);
    // What follows the first `count` words of `text`, as written.
    static std::string afterWords(const std::string& text, size_t count);

    // Argument conversions; each throws ScriptLineError naming `what` and the text.
    static double number(const std::string& text, const std::string& what);
    static double seconds(const std::string& text);       // a number of 0 or more
    static long long wholeCount(const std::string& text);  // 0 to 999 999 999 999
};

} // namespace zumbrel
