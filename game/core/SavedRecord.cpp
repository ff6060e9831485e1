/*
 * Each call looks up the installed store afresh, so records can be built before a store exists and
 * will use whichever one is current.
 */
#include "game/core/SavedRecord.h"

#include "game/core/GameServices.h"
#include "game/core/SavedNumber.h"
#include "platform/Store.h"

namespace zumbrel {

int SavedInt::read() const { return readSavedInt(GameServices::store, key_, fallback_, min_, max_); }

std::optional<int64_t> SavedInt::stored() const {
    const Store* s = GameServices::store;
    return s ? s->getInt(key_) : std::nullopt;
}

// The range is not applied here: 2000 written to a record capped at 1000 is passed on as 2000, and
// only read() clamps it.
void SavedInt::write(int64_t value) const {
    if (Store* s = GameServices::store) s->setInt(key_, value);
}

void SavedInt::remove() const {
    if (Store* s = GameServices::store) s->remove(key_);
}

float SavedFloat::read() const { return readSavedFloat(GameServices::store, key_, fallback_, min_, max_); }

void SavedFloat::write(double value) const {
    if (Store* s = GameServices::store) s->setFloat(key_, value);
}

std::string SavedText::read() const {
    const Store* s = GameServices::store;
    return s ? s->stringOr(key_, fallback_) : fallback_;
}

void SavedText::write(const std::string& value) const {
    if (Store* s = GameServices::store) s->setString(key_, value);
}

} // namespace zumbrel
