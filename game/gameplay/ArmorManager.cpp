/*
 * Keeps the armor prices and shows the armor that matches a character level, in play and on the
 * upgrade screen. Lookups and display work on the armors list, which setNew and setNew2 overwrite
 * with a copy of another layout's list, so the layout has to be chosen before the display calls.
 */
#include "game/gameplay/ArmorManager.h"
#include "game/core/RemoteValues.h"
#include "game/core/HubHelpers.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PermData.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Guard.h"
#include "engine/Log.h"

namespace zumbrel {

namespace {
using hub_detail::show;
} // namespace

void ArmorManager::setArmorPrice(int index, int price) {
    if (index < 0 || index >= static_cast<int>(armorPrices.size())) throw std::out_of_range("armor index " + std::to_string(index));
    armorPrices[static_cast<size_t>(index)] = price;
    // Each list holds its own copy of the price, so all three are written; otherwise a later
    // setNew would bring back an old one. Index 0 is level 2, index 12 level 14.
    for (std::vector<Armor>* l : {&armors, &armorsNew, &armorsNew2})
        for (Armor& a : *l)
            if (a.charLevel == index + 2) a.price = price;
}

void ArmorManager::setNew() {
    armors = armorsNew;
    defaultMenuItem = defaultMenuItemNew;
}

void ArmorManager::setNew2() {
    armors = armorsNew2;
    defaultMenuItem = defaultMenuItemNew2;
}

void ArmorManager::activateCurrentMenuItem(int charLevel) {
    const bool none = charLevel == 1;
    show(defaultMenuItem, none);
    show(defaultMenuItemNew2, none);
    show(defaultMenuItemNew2ArmorArea, none);
    // No armor has level 1, so at level 1 the loop hides them all: only the defaults show.
    guarded("Armor Err", [&] {
        for (const Armor& a : armors) {
            show(a.menuItem, a.charLevel == charLevel);
            show(a.menuItemNew, a.charLevel == charLevel);
        }
    });
}

void ArmorManager::activateCurrentGameItem(int charLevel) {
    guarded("Armor Err", [&] {
        for (const Armor& a : armors) show(a.gameItem, a.charLevel == charLevel);
    });
}

void ArmorManager::deactivateAll() {
    guarded("Armor Err", [&] {
        for (const Armor& a : armors) show(a.gameItem, false);
    });
}

void ArmorManager::checkUpgradeReminder() {
    GlobalVariables& hub = theHub();
    // With the reminder switched off, its visibility stays as it was.
    if (!hub.upgradereminderOn) return;
    show(upgradeReminder, hub.permData->savedLevel == hub.upgradereminderLvl && callHook(characterLevel, "ArmorManager.characterLevel") == 1);
}

// The pointer leads into armors, so it must not be kept across setNew or setNew2.
Armor* ArmorManager::getArmor(int charLevel) {
    for (Armor& a : armors)
        if (a.charLevel == charLevel) return &a;
    return nullptr;
}

void ArmorManager::applyRemote(const RemoteValues& values) {
    // The last k must stay inside the 13 entries of armorPrices, because setArmorPrice throws
    // beyond them.
    for (int k = 0; k <= 12; ++k) setArmorPrice(k, values.number("armorlvl" + std::to_string(k + 2)));
}

} // namespace zumbrel
