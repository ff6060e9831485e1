/*
 * Turns a JSON body into a PlayerUpdate, throwing BadRequest at the first member that breaks a
 * rule. The member helpers fetch a value and check its JSON type, treating null as absent; parse
 * then decides whether absence is allowed. Texts for display go through cleanText, which decodes
 * them code point by code point, while a uid is only checked and kept as text.
 */
#include "server/ScoreRequest.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>

namespace zumbrel::server {

namespace {

using Json = nlohmann::json;

// Decodes one UTF-8 sequence at `i`, advancing `i`; nullopt for a malformed, overlong or
// surrogate sequence.
std::optional<char32_t> nextCodePoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra;
    char32_t cp;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return std::nullopt;
    }
    // i + extra is the index of the last byte needed, so a sequence cut off by the end of the text
    // is refused before it is read.
    if (i + extra >= s.size()) return std::nullopt;
    // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // kMin is the smallest value that needs this many extra bytes. C0 80 decodes to 0, below 0x80,
    // and is refused as overlong.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    i += extra + 1;
    return cp;
}

// Control characters, line and paragraph separators, and the bidirectional overrides and
// isolates, which would let one nick reorder the text of the rows around it.
bool forbidden(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0x200E || cp == 0x200F ||
           cp == 0xFEFF;
}

// Tabs and line breaks are not listed because cleanText refuses them through forbidden first.
bool isSpace(char32_t cp) {
    return cp == 0x20 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

// Checks `text` and returns it without surrounding spaces.
std::string cleanText(std::string_view text, size_t maxChars, bool allowEmpty, const char* what) {
    // firstKept and endKept are byte offsets around the text without its outer spaces. For two
    // spaces, "Al B" and one space they end as 2 and 6, so the inner space stays.
    size_t i = 0;
    size_t count = 0;
    size_t firstKept = std::string_view::npos;
    size_t endKept = 0;
    while (i < text.size()) {
        const size_t at = i;
        auto cp = nextCodePoint(text, i);
        if (!cp) throw BadRequest(400, std::string(what) + " is not valid UTF-8");
        // This runs before trimming, so a forbidden character is refused even at the very ends of
        // the text.
        if (forbidden(*cp)) throw BadRequest(400, std::string(what) + " holds a control character");
        if (!isSpace(*cp)) {
            if (firstKept == std::string_view::npos) firstKept = at;
            endKept = i;
        }
    }
    if (firstKept == std::string_view::npos) {
        if (allowEmpty) return {};
        throw BadRequest(400, std::string(what) + " is empty");
    }
    std::string kept(text.substr(firstKept, endKept - firstKept));
    // The limit counts code points, not bytes, and only after trimming. The results need no check,
    // since this slice was already decoded and is cut at sequence boundaries.
    for (i = 0; i < kept.size(); ++count) nextCodePoint(kept, i);
    if (count > maxChars)
        throw BadRequest(400, std::string(what) + " is longer than " + std::to_string(maxChars) + " characters");
    return kept;
}

// The pointer refers into body and is valid only as long as body is unchanged.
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
    // The unsigned case comes first because is_number_integer is true for it as well, and a value
    // above the int64 maximum would turn negative in the cast. A number written as 5.0 is a float
    // and is refused.
    if (m->is_number_unsigned()) {
        const auto v = m->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            throw BadRequest(400, std::string("'") + name + "' is out of range");
        return static_cast<int64_t>(v);
    }
    if (m->is_number_integer()) return m->get<int64_t>();
    throw BadRequest(400, std::string("'") + name + "' must be an integer");
}

// An absent optional member reads as 0, the same as one sent as 0.
int32_t nonNegative32(const Json& body, const char* name, bool required) {
    auto v = integerMember(body, name);
    if (!v) {
        if (required) throw BadRequest(400, std::string("'") + name + "' is missing");
        return 0;
    }
    if (*v < 0 || *v > std::numeric_limits<int32_t>::max())
        throw BadRequest(400, std::string("'") + name + "' must be from 0 to 2147483647");
    return static_cast<int32_t>(*v);
}

} // namespace

void ScoreRequest::checkUid(std::string_view uid) {
    // Leading zeros are accepted and kept, so 7 and 007 are different players.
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
    // Called for its type check alone; the value is dropped.
    textMember(json, "diamond");

    PlayerUpdate update;
    auto uid = textMember(json, "uid");
    if (!uid) throw BadRequest(400, "'uid' is missing");
    checkUid(*uid);
    update.uid = std::move(*uid);

    auto nick = textMember(json, "nick");
    if (!nick) throw BadRequest(400, "'nick' is missing");
    update.nick = cleanNick(*nick, limits.maxNickChars);

    // A missing appver is treated as an empty one, which is allowed here but not for the nick.
    update.appver = cleanText(textMember(json, "appver").value_or(""), limits.maxAppverChars, true, "the appver");
    update.savedLevel = nonNegative32(json, "savedLevel", false);
    if (kind == Kind::NickUpdate) {
        // The game sends 0 here; any other number is still checked, never stored.
        nonNegative32(json, "score", false);
    } else {
        update.score = nonNegative32(json, "score", true);
    }
    return update;
}

} // namespace zumbrel::server
