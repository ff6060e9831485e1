#pragma once
// The persisted key-value store behind the player's saved data. Keys are plain texts; each key
// holds one integer, float or text. A key that was never written reads as nothing, which the
// callers turn into their own defaults.
//
// Values are typed: a key written as an integer reads as absent through getFloat or getString
// (and likewise for the other types), while has() sees it whatever its type. Nothing converts
// silently, so a key that changed type between versions shows up as "absent" rather than as a
// garbled number.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace zumbrel {

using StoreValue = std::variant<int64_t, double, std::string>;

class Store {
public:
    virtual ~Store() = default;

    virtual void setInt(const std::string& key, int64_t value) = 0;
    virtual void setFloat(const std::string& key, double value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;

    virtual std::optional<int64_t> getInt(const std::string& key) const = 0;
    virtual std::optional<double> getFloat(const std::string& key) const = 0;
    virtual std::optional<std::string> getString(const std::string& key) const = 0;
    // Whatever the key holds, for the driver's `store KEY`.
    virtual std::optional<StoreValue> get(const std::string& key) const = 0;

    virtual bool has(const std::string& key) const = 0;
    virtual void remove(const std::string& key) = 0;
    virtual void removeAll() = 0;

    // Reads with the caller's default for an absent key.
    int64_t intOr(const std::string& key, int64_t fallback) const {
        return getInt(key).value_or(fallback);
    }
    double floatOr(const std::string& key, double fallback) const {
        return getFloat(key).value_or(fallback);
    }
    std::string stringOr(const std::string& key, const std::string& fallback) const {
        return getString(key).value_or(fallback);
    }
};

} // namespace zumbrel
