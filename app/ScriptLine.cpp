/*
 * Turns one raw script line into a command name, argument words and a tail, and converts single
 * words into checked numbers. The parser cuts the same escaped string twice, once into words and
 * once by position, so the arguments and the tail describe the same text. The converters accept a
 * word only as a whole and throw ScriptLineError otherwise.
 */
#include "app/ScriptLine.h"

#include <algorithm>
#include <cmath>

#include "app/Utf8Escape.h"

namespace zumbrel {
namespace {

// The same set everywhere: a vertical tab or form feed alone must not make a line with no words.
constexpr const char* kSpace = " \t\r\n\v\f";

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    for (size_t pos = line.find_first_not_of(kSpace); pos != std::string::npos;
         pos = line.find_first_not_of(kSpace, pos)) {
        const size_t end = line.find_first_of(kSpace, pos);
        out.push_back(line.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        pos = end;
        if (pos == std::string::npos) break;
    }
    return out;
}

} // namespace

std::optional<ScriptLine> ScriptLine::parse(const std::string& rawLine) {
    const std::string line = escapeBrokenUtf8(rawLine);
    std::vector<std::string> all = words(line);
    // The splitter yields no empty words, so reading the first character is valid here. Only the
    // first word is tested: a '#' further along stays an ordinary argument.
    if (all.empty() || all.front()[0] == '#') return std::nullopt;
    ScriptLine parsed;
    parsed.name = std::move(all.front());
    parsed.args.assign(std::make_move_iterator(all.begin() + 1), std::make_move_iterator(all.end()));
    parsed.rest = afterWords(line, 1);
    // Trims the end only: "type  a  b \r" gives the arguments "a" and "b" but the tail "a  b",
    // with its inner spacing kept and the carriage return gone.
    const size_t last = parsed.rest.find_last_not_of(kSpace);
    parsed.rest.erase(last == std::string::npos ? 0 : last + 1);
    return parsed;
}

// Steps over one gap and one word per round, then over the gap that follows. With too few words
// the result is empty; trailing white space stays.
std::string ScriptLine::afterWords(const std::string& text, size_t count) {
    size_t pos = 0;
    for (size_t i = 0; i < count; ++i) {
        pos = text.find_first_not_of(kSpace, pos);
        if (pos == std::string::npos) return {};
        pos = text.find_first_of(kSpace, pos);
        if (pos == std::string::npos) return {};
    }
    pos = text.find_first_not_of(kSpace, pos);
    return pos == std::string::npos ? std::string() : text.substr(pos);
}

double ScriptLine::number(const std::string& text, const std::string& what) {
    try {
        size_t used = 0;
        const double v = std::stod(text, &used);
        // stod stops quietly at the first character it cannot use, so "1.5x" has used 3 of 4 and
        // is refused. "inf" and "nan" do parse and need the finite check; "1e999" throws and ends
        // in the same message.
        if (used == text.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    throw ScriptLineError(what + " must be a number, not '" + text + "'");
}

double ScriptLine::seconds(const std::string& text) {
    const double v = number(text, "SECONDS");
    if (v < 0) throw ScriptLineError("SECONDS must not be negative, not '" + text + "'");
    return v;
}

long long ScriptLine::wholeCount(const std::string& text) {
    const auto digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    // Twelve digits always fit in a long long, so stoll cannot overflow. Leading zeros count
    // towards the limit, and a sign is refused.
    if (text.empty() || text.size() > 12 || !std::all_of(text.begin(), text.end(), digit))
        throw ScriptLineError("N must be a whole number of 0 or more, not '" + text + "'");
    return std::stoll(text);
}

} // namespace zumbrel
