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

    // All-or-nothing groups of writes, for an operation that changes several saved values at
    // once (a purchase: gold, level and fuel). The sets and removes between beginBatch() and
    // commitBatch() are kept back and saved together in one transaction: after a kill, a power
    // cut or a failed write either all of them are in the save or none is. Reads in between
    // see them. Batches nest; only the outermost commit saves. Use StoreBatch below rather
    // than calling these two by hand.
    virtual void beginBatch() = 0;
    virtual void commitBatch() = 0;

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

// One all-or-nothing operation on the store: begins a batch and commits it when the scope ends
// (also when it ends by an exception: what the game already changed in its fields is what it
// will show, so that is what is saved). A null store is allowed and does nothing.
class StoreBatch {
public:
    explicit StoreBatch(Store* store) : store_(store) {
        if (store_) store_->beginBatch();
    }
    ~StoreBatch() {
        if (store_) store_->commitBatch();
    }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    Store* store_;
};

} // namespace zumbrel
