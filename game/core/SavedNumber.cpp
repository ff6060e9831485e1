/*
 * Turns whatever type the store holds into a bounded int or float. Both readers return the
 * fallback for a missing store, an absent key or a value that is no number, and otherwise clamp
 * and log what they had to change. The store is only read.
 */
#include "game/core/SavedNumber.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <variant>

#include "engine/Log.h"
#include "platform/Store.h"

namespace zumbrel {
namespace {

// Text is quoted and cut to 40 characters to keep log lines short.
std::string shown(const StoreValue& v) {
    if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
    const std::string& t = std::get<std::string>(v);
    return "\"" + (t.size() > 40 ? t.substr(0, 40) + "..." : t) + "\"";
}

// The stored value as a real number, whatever its type; nothing for text that is no number.
std::optional<double> asNumber(const StoreValue& v) {
    if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    const std::string& t = std::get<std::string>(v);
    const char* begin = t.c_str();
    char* end = nullptr;
    errno = 0;
    const double d = std::strtod(begin, &end);
    // strtod consumed nothing, as with empty or purely alphabetic text.
    if (end == begin) return std::nullopt;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // Only trailing blanks may follow the number, so "12 " passes and "12abc" does not. The size
    // check also refuses text with a NUL inside, where c_str parsing would stop early.
    if (*end != '\0' || static_cast<size_t>(end - begin) != t.size()) return std::nullopt;
    return d;
}

} // namespace

int readSavedInt(const Store* store, const std::string& key, int fallback, int64_t min, int64_t max) {
    if (!store) return fallback;
    const std::optional<StoreValue> stored = store->get(key);
    if (!stored) return fallback;
    int64_t value = 0;
    // Integers skip the double conversion, which would round large ones.
    if (const auto* i = std::get_if<int64_t>(&*stored)) {
        value = *i;
    } else {
        // A real or a text: its number, truncated toward zero, within what an int64 holds.
        const std::optional<double> d = asNumber(*stored);
        // strtod accepts "nan", so text can yield NaN too.
        if (!d || std::isnan(*d)) {
            Log::debug("Saved: " + key + " holds " + shown(*stored) + ", which is no number; read as " +
                       std::to_string(fallback));
            return fallback;
        }
        // Casting a double beyond int64 is undefined, so it is bounded first; infinity becomes
        // 9e18 and then meets the caller's max. -2.7 becomes -2.
        const double t = std::trunc(std::clamp(*d, -9.0e18, 9.0e18));
        value = static_cast<int64_t>(t);
    }
    const int64_t clamped = std::clamp(value, min, max);
    // The first matching reason wins: range, then fraction, then type. A real 2.5 within 0 to 10
    // reads as 2 and logs "is no whole number"; an in-range integer logs nothing.
    const char* why = nullptr;
    if (clamped != value)
        why = " is out of range";
    else if (const auto* d = std::get_if<double>(&*stored); d && static_cast<double>(value) != *d)
        why = " is no whole number";
    else if (!std::holds_alternative<int64_t>(*stored))
        why = std::holds_alternative<double>(*stored) ? " is stored as a real" : " is stored as text";
    if (why) Log::debug("Saved: " + key + " " + shown(*stored) + why + "; read as " + std::to_string(clamped));
    // Lossless only while the caller's min and max fit in an int.
    return static_cast<int>(clamped);
}

float readSavedFloat(const Store* store, const std::string& key, float fallback, float min, float max) {
    if (!store) return fallback;
    const std::optional<StoreValue> stored = store->get(key);
    if (!stored) return fallback;
    const std::optional<double> d = asNumber(*stored);
    if (!d || std::isnan(*d)) {
        Log::debug("Saved: " + key + " holds " + shown(*stored) + ", which is no number; read as " +
                   std::to_string(fallback));
        return fallback;
    }
    // NaN had to be refused earlier, since clamp would let it through. Infinity ends at a bound.
    const double clamped = std::clamp(*d, static_cast<double>(min), static_cast<double>(max));
    if (clamped != *d) Log::debug("Saved: " + key + " " + shown(*stored) + " is out of range; read as " + std::to_string(clamped));
    return static_cast<float>(clamped);
}

} // namespace zumbrel
