#pragma once
// What makes a nick (or any short shown text) acceptable, in one place for the game and the score
// server: valid UTF-8, no control, line-separator or direction characters (they would reorder
// the text of the rows around it), surrounding Unicode spaces removed (the no-break and the
// full-width space count as spaces), then 1 to `maxChars` characters. The game checks a nick
// with these rules before it sends one, so the server never refuses what the panel accepted.
// Header-only: the server shares no library with the game.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zumbrel::text_rules {

constexpr size_t kMaxNickChars = 32;

// Decodes one UTF-8 sequence at `i`, advancing `i`; nullopt for a malformed, overlong or
// surrogate sequence.
inline std::optional<char32_t> nextCodePoint(std::string_view s, size_t& i) {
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
    if (i + extra >= s.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    i += extra + 1;
    return cp;
}

// Control characters, line and paragraph separators, the bidirectional marks, overrides and
// isolates, and the byte-order mark.
inline bool forbidden(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0x200E || cp == 0x200F ||
           cp == 0xFEFF;
}

inline bool isSpace(char32_t cp) {
    return cp == 0x20 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000;
}

enum class Verdict { Ok, Empty, TooLong, NotUtf8, Forbidden };

struct Checked {
    Verdict verdict = Verdict::Ok;
    std::string kept; // the text without surrounding spaces, when the verdict is Ok
};

// Checks `text` and returns it without surrounding spaces. An all-space text is Empty, which
// the caller may accept (an absent appver) or refuse (a nick).
inline Checked check(std::string_view text, size_t maxChars) {
    size_t i = 0;
    size_t firstKept = std::string_view::npos;
    size_t endKept = 0;
    while (i < text.size()) {
        const size_t at = i;
        auto cp = nextCodePoint(text, i);
        if (!cp) return {Verdict::NotUtf8, {}};
        if (forbidden(*cp)) return {Verdict::Forbidden, {}};
        if (!isSpace(*cp)) {
            if (firstKept == std::string_view::npos) firstKept = at;
            endKept = i;
        }
    }
    if (firstKept == std::string_view::npos) return {Verdict::Empty, {}};
    std::string kept(text.substr(firstKept, endKept - firstKept));
    size_t count = 0;
    for (i = 0; i < kept.size(); ++count) nextCodePoint(kept, i);
    if (count > maxChars) return {Verdict::TooLong, {}};
    return {Verdict::Ok, std::move(kept)};
}

} // namespace zumbrel::text_rules
