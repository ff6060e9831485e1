#pragma once
// Saved values as typed records: a record is one key of the store with its type and the rule it
// is read back by. Game code outside game/core writes the store only through records, so every
// key, its type and its range sit in one place (see SavedRecords.h for the fixed keys) and a
// change to how saves are written is one change here.
//
// Every record works on the installed store (GameServices::store); with none installed a read
// gives the fallback and a write does nothing, as the game's scattered writes always did.

#include <cstdint>
#include <optional>
#include <string>

namespace zumbrel {

class Store;

// An integer, read leniently within [min, max] (readSavedInt's rules).
class SavedInt {
public:
    SavedInt(std::string key, int fallback, int64_t min, int64_t max)
        : key_(std::move(key)), fallback_(fallback), min_(min), max_(max) {}
    const std::string& key() const { return key_; }
    int read() const;
    // What the key holds when it holds an integer, unclamped; nothing otherwise.
    std::optional<int64_t> stored() const;
    void write(int64_t value) const;
    void remove() const;

private:
    std::string key_;
    int fallback_;
    int64_t min_, max_;
};

// A real number, read leniently within [min, max] (readSavedFloat's rules).
class SavedFloat {
public:
    SavedFloat(std::string key, float fallback, float min, float max)
        : key_(std::move(key)), fallback_(fallback), min_(min), max_(max) {}
    const std::string& key() const { return key_; }
    float read() const;
    void write(double value) const;

private:
    std::string key_;
    float fallback_, min_, max_;
};

// A text; a key that holds no text reads as the fallback.
class SavedText {
public:
    SavedText(std::string key, std::string fallback) : key_(std::move(key)), fallback_(std::move(fallback)) {}
    const std::string& key() const { return key_; }
    std::string read() const;
    void write(const std::string& value) const;

private:
    std::string key_;
    std::string fallback_;
};

} // namespace zumbrel
