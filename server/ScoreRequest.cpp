/*
 * Turns a request's JSON body into a PlayerUpdate, or throws BadRequest with status 400 and a text
 * that names the problem. Small typed readers fetch one member each and treat an absent member and
 * a JSON null alike; the caller decides whether that is an error. The texts then pass the shared
 * text rules or the uid check before they are stored. The first bad member ends the parse, so a
 * caller never receives a half-filled update.
 */
#include "server/ScoreRequest.h"

#include "platform/NickRules.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>

namespace zumbrel::server {

namespace {

using Json = nlohmann::json;

// Checks `text` with the rules the game shares (platform/NickRules.h) and returns it without
// surrounding spaces.
std::string cleanText(std::string_view text, size_t maxChars, bool allowEmpty, const char* what) {
    using text_rules::Verdict;
    text_rules::Checked c = text_rules::check(text, maxChars);
    switch (c.verdict) {
    case Verdict::Ok: return std::move(c.kept);
    case Verdict::NotUtf8: throw BadRequest(400, std::string(what) + " is not valid UTF-8");
    case Verdict::Forbidden: throw BadRequest(400, std::string(what) + " holds a control character");
    case Verdict::Empty:
        if (allowEmpty) return {};
        throw BadRequest(400, std::string(what) + " is empty");
    case Verdict::TooLong:
        break;
    }
    throw BadRequest(400, std::string(what) + " is longer than " + std::to_string(maxChars) + " characters");
}

// The pointer refers into `body`, so it is good only while that object lives unchanged.
const Json* member(const Json& body, const char* name) {
    auto it = body.find(name);
    if (it == body.end() || it->is_null()) return nullptr;
    return &*it;
}

std::optional<std::string> textMember(const Json& body, const char* name) {
    const Json* m = member(body, name);
    if (!m) return std::nullopt;
    if (!m->is_string()) throw BadRequest(400, std::string("'") + name + "' must be a text");
    return m->get<std::string>();
}

std::optional<int64_t> integerMember(const Json& body, const char* name) {
    const Json* m = member(body, name);
    if (!m) return std::nullopt;
    // The parser stores a non-negative integer as unsigned, and is_number_integer() is true for
    // those too, so this test must come first: 9223372036854775808 read straight as int64_t would
    // turn negative. A number such as 5.0 is a float and falls through to the last throw.
    if (m->is_number_unsigned()) {
        const auto v = m->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            throw BadRequest(400, std::string("'") + name + "' is out of range");
        return static_cast<int64_t>(v);
    }
    if (m->is_number_integer()) return m->get<int64_t>();
    throw BadRequest(400, std::string("'") + name + "' must be an integer");
}

int32_t nonNegative32(const Json& body, const char* name, bool required) {
    auto v = integerMember(body, name);
    if (!v) {
        if (required) throw BadRequest(400, std::string("'") + name + "' is missing");
        return 0;
    }
    // The range is checked on the 64-bit value, before the cast: 4294967297 would otherwise narrow
    // to 1 and pass.
    if (*v < 0 || *v > std::numeric_limits<int32_t>::max())
        throw BadRequest(400, std::string("'") + name + "' must be from 0 to 2147483647");
    return static_cast<int32_t>(*v);
}

} // namespace

// A uid stays text because 20 digits can exceed 64 bits. Leading zeros are kept, so "7" and "07"
// are two different uids.
void ScoreRequest::checkUid(std::string_view uid) {
    if (uid.empty() || uid.size() > 20) throw BadRequest(400, "a uid is 1 to 20 decimal digits");
    for (char c : uid)
        if (c < '0' || c > '9') throw BadRequest(400, "a uid is 1 to 20 decimal digits");
}

std::string ScoreRequest::cleanNick(std::string_view nick, size_t maxChars) {
    return cleanText(nick, maxChars, false, "the nick");
}

PlayerUpdate ScoreRequest::parse(std::string_view body, Kind kind, const ScoreRequestLimits& limits) {
    Json json;
    try {
        json = Json::parse(body);
    } catch (const Json::exception&) {
        throw BadRequest(400, "the body is not valid JSON");
    }
    if (!json.is_object()) throw BadRequest(400, "the body must be a JSON object");

    // Members the game sends but we do not use must still be of their declared kind.
    for (const char* name : {"rank", "id", "lastScore", "httpStatus", "resultCode"}) integerMember(json, name);
    textMember(json, "diamond");

    PlayerUpdate update;
    auto uid = textMember(json, "uid");
    if (!uid) throw BadRequest(400, "'uid' is missing");
    checkUid(*uid);
    update.uid = std::move(*uid);

    auto nick = textMember(json, "nick");
    if (!nick) throw BadRequest(400, "'nick' is missing");
    update.nick = cleanNick(*nick, limits.maxNickChars);

    // An absent or null appver becomes an empty text, which is allowed here but not for the nick.
    update.appver = cleanText(textMember(json, "appver").value_or(""), limits.maxAppverChars, true, "the appver");
    update.savedLevel = nonNegative32(json, "savedLevel", false);
    if (kind == Kind::NickUpdate) {
        // The game sends 0 here; any other number is still checked, never stored.
        nonNegative32(json, "score", false);
    } else {
        // A score of 0 is accepted, but a missing or null one is refused.
        update.score = nonNegative32(json, "score", true);
    }
    return update;
}

} // namespace zumbrel::server
