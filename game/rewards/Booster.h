#pragma once
// One booster kind: its remaining levels (persisted under "paid-<name>"), whether it is the
// picked one, its picture for the picker and the object it shows around the ball in play.

#include <cstdint>
#include <string>

#include "engine/Ref.h"

namespace zumbrel {

class GameObject;

class Booster {
public:
    Booster() = default;
    Booster(GameObject* pictureTemplate, GameObject* ingameObject, int id, const std::string& name, int paidLevels);

    Ref<GameObject> pictureTemplate;
    Ref<GameObject> ingameObject;
    int id = 0;
    int selected = 0;
    std::string name;
    int remainedLevels = 0;
    int paidLevels = 10;
    std::string key;
    std::string keySelected;

    // Reads the stored levels (floored at 0; 0 when absent); nothing is selected after a start.
    void init();
    void select();
    void deSelect();
    void activate();
    void deActivate();
    bool isActive() const;
    void applyPaidLevels() { applyPaidLevels(paidLevels); }
    void applyPaidLevels(int val);
    void setLevelUsage(int val);
    void refreshLevelUsage() { remainedLevels = paidLevels; }
    void applyLevelUsage();
    void save();

    // max(current, 0) + amount, where a sum outside 0..INT32_MAX (a wrapped 32-bit sum) counts
    // as 0: a grant can never leave a kind with a negative or wrapped count.
    static int grantedLevels(int current, int64_t amount);
};

} // namespace zumbrel
