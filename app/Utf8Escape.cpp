#include "app/Utf8Escape.h"

#include <cstdint>

namespace zumbrel {
namespace {

// Length of the valid character starting at text[i], or 0 when the byte there starts none.
// The ranges are those of the Unicode standard's table of well-formed byte sequences.
size_t validCharAt(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80) return 1;
    size_t len = 0;
    uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        if (lead == 0xE0) lo = 0xA0;  // overlong
        if (lead == 0xED) hi = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        if (lead == 0xF0) lo = 0x90;  // overlong
        if (lead == 0xF4) hi = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    if (i + len > text.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < len; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return len;
}

} // namespace

bool isValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t len = validCharAt(text, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string escapeBrokenUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        if (const size_t len = validCharAt(text, i)) {
            out.append(text.substr(i, len));
            i += len;
            continue;
        }
        const auto b = static_cast<uint8_t>(text[i++]);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
    return out;
}

void escapeBrokenUtf8(nlohmann::ordered_json& value) {
    if (value.is_string()) {
        auto& s = value.get_ref<std::string&>();
        if (!isValidUtf8(s)) s = escapeBrokenUtf8(s);
    } else if (value.is_array()) {
        for (auto& item : value) escapeBrokenUtf8(item);
    } else if (value.is_object()) {
        // Keys cannot be changed in place: rebuild the object only when one needs it, so the
        // members keep their order either way.
        bool badKey = false;
        for (auto& [key, item] : value.items()) {
            badKey = badKey || !isValidUtf8(key);
            escapeBrokenUtf8(item);
        }
        if (badKey) {
            nlohmann::ordered_json fixed = nlohmann::ordered_json::object();
            for (auto& [key, item] : value.items()) fixed[escapeBrokenUtf8(key)] = std::move(item);
            value = std::move(fixed);
        }
    }
}

} // namespace zumbrel
