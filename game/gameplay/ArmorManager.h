#pragma once
// The armors, one per character level above 1: the outfit worn on the ball in play and its
// pictures on the upgrade screen's layouts.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "game/core/Hook.h"

namespace zumbrel {

class RemoteValues;

struct Armor {
    int charLevel = 0;
    int price = 0;
    Ref<GameObject> gameItem;     // worn on the ball
    Ref<GameObject> menuItem;     // the upgrade screen's picture
    Ref<GameObject> menuItemNew;  // and its small badge
};

class ArmorManager : public Behaviour<ArmorManager> {
public:
    // The price of each armor level (armorlvl2 to armorlvl14).
    void applyRemote(const RemoteValues& values);

    // Prices by index (character level − 2); remote values override them at start-up.
    std::vector<int> armorPrices = {500, 500, 500, 600, 600, 600, 700, 700, 900, 1000, 1200, 2000, 2500};

    std::vector<Armor> armors;
    std::vector<Armor> armorsNew;
    std::vector<Armor> armorsNew2;
    Ref<GameObject> defaultMenuItem;
    Ref<GameObject> defaultMenuItemNew;
    Ref<GameObject> defaultMenuItemNew2;
    Ref<GameObject> defaultMenuItemNew2ArmorArea;
    Ref<GameObject> upgradeReminder;
    bool armorEnabled = false;

    // The character's level, kept by the upgrade screen (plugged in at set-up by game/flow).
    std::function<int()> characterLevel;

    void awake() override { armorEnabled = true; }

    // Also updates the armor of that level in every list.
    void setArmorPrice(int index, int price);
    // On the level start bar: the reminder to upgrade shows on the remote's level while the
    // character is still at level 1.
    void checkUpgradeReminder();
    void setNew();
    void setNew2();
    void activateCurrentMenuItem(int charLevel);
    void activateCurrentGameItem(int charLevel);
    void deactivateAll();
    // The armor of that character level in the current list, or null.
    Armor* getArmor(int charLevel);
    int armorCount() const { return static_cast<int>(armors.size()); }
};

} // namespace zumbrel
