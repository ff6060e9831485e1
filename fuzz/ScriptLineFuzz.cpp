// Driver script lines: any bytes give a command or nothing, the words hold no white space and
// are what the rest of the line holds, and argument conversions only ever refuse.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ScriptLine.h"
#include "app/Utf8Escape.h"
#include "fuzz/FuzzCheck.h"

using namespace zumbrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string raw(reinterpret_cast<const char*>(data), size);
    const auto line = ScriptLine::parse(raw);
    if (!line) return 0;
    FUZZ_CHECK(!line->name.empty() && line->name[0] != '#');
    FUZZ_CHECK(isValidUtf8(line->name) && isValidUtf8(line->rest));
    const auto again = ScriptLine::parse(line->rest);
    // The rest read as a line of its own holds the same words (a comment when the first starts
    // with '#').
    if (line->args.empty() || line->args.front()[0] == '#') {
        FUZZ_CHECK(!again);
    } else {
        FUZZ_CHECK(again && again->name == line->args.front());
        FUZZ_CHECK(again->args.size() + 1 == line->args.size());
    }
    for (const std::string& arg : line->args) {
        FUZZ_CHECK(!arg.empty() && arg.find_first_of(" \t\r\n\v\f") == std::string::npos);
        try {
            FUZZ_CHECK(std::isfinite(ScriptLine::number(arg, "X")));
        } catch (const ScriptLineError&) {
        }
        try {
            FUZZ_CHECK(ScriptLine::seconds(arg) >= 0);
        } catch (const ScriptLineError&) {
        }
        try {
            const long long n = ScriptLine::wholeCount(arg);
            FUZZ_CHECK(n >= 0 && n <= 999999999999LL);
        } catch (const ScriptLineError&) {
        }
    }
    return 0;
}
