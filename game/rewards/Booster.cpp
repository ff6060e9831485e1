/*
 * Keeps one booster's count of levels, its picked mark and its in-level object. Counts are held in
 * memory and written to the store through save(), which floors them at 0, while the picked mark is
 * written by select() and deSelect(). Showing or hiding the object changes neither of them.
 */
#include "game/rewards/Booster.h"

#include <algorithm>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameServices.h"
#include "game/core/SavedRecord.h"
#include "game/core/SavedNumber.h"
#include "platform/Store.h"

namespace zumbrel {

namespace {
constexpr int64_t kMaxLevels = std::numeric_limits<int32_t>::max();

// A booster's saved levels and its "selected" mark (both whole numbers from 0).
void storeInt(const std::string& key, int value) { SavedInt(key, 0, 0, kMaxLevels).write(value); }
} // namespace

Booster::Booster(GameObject* picture, GameObject* ingame, int kindId, const std::string& kindName, int paid)
    : pictureTemplate(picture), ingameObject(ingame), id(kindId), name(kindName), paidLevels(paid) {
    // Both keys come from the name: "spear" gives "paid-spear" and "paid-spear-slct". Changing a
    // name therefore cuts the kind off from its saved levels.
    key = "paid-" + name;
    keySelected = "paid-" + name + "-slct";
}

void Booster::init() {
    // A corrupt or hand-edited count must not leave the kind negative or wrapped.
    remainedLevels = SavedInt(key, 0, 0, kMaxLevels).read();
    selected = 0;
}

void Booster::select() {
    selected = 1;
    storeInt(keySelected, 1);
}

void Booster::deSelect() {
    selected = 0;
    storeInt(keySelected, 0);
}

void Booster::activate() {
    if (GameObject* o = ingameObject.get()) o->setActive(true);
}

void Booster::deActivate() {
    if (GameObject* o = ingameObject.get()) o->setActive(false);
}

bool Booster::isActive() const {
    GameObject* o = ingameObject.get();
    return o && o->activeSelf();
}

int Booster::grantedLevels(int current, int64_t amount) {
    // The sum is taken in 64 bits so the range test sees its true value: 2147483647 + 1 gives
    // 2147483648, which is over the limit and returns 0 rather than being capped.
    const int64_t sum = static_cast<int64_t>(std::max(current, 0)) + amount;
    if (sum < 0 || sum > kMaxLevels) return 0;
    return static_cast<int>(sum);
}

void Booster::applyPaidLevels(int val) {
    remainedLevels = grantedLevels(remainedLevels, val);
    save();
}

void Booster::setLevelUsage(int val) {
    // Replaces the count, where applyPaidLevels adds to it.
    remainedLevels = std::max(val, 0);
    save();
}

void Booster::applyLevelUsage() {
    remainedLevels = std::max(remainedLevels - 1, 0);
    Log::debug("LevelUsage Applied: " + std::to_string(remainedLevels));
    save();
}

void Booster::save() {
    remainedLevels = std::max(remainedLevels, 0);
    storeInt(key, remainedLevels);
}

} // namespace zumbrel
