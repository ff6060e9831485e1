// The upgrade screen's armor switch: the armor goes on the ball with the character's level while
// there is fuel, and off at the player's word.

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/gameplay/ArmorManager.h"
#include "game/menu/UpgradeManager.h"

namespace zumbrel {

namespace {
using hub_detail::show;
} // namespace

// The text is looked for on the switch's first child, then on an object named "caption" under it.
// When none is found the call quietly does nothing, so a switch without a caption still turns the
// armor on and off.
void UpgradeManager::setArmorCaption(const std::string& text) {
    GameObject* sw = disableButton.get();
    if (!sw || sw->childCount() == 0) return;
    GameObject* caption = sw->child(0);
    Text* t = caption->getComponent<Text>();
    if (!t)
        if (GameObject* c = caption->find("caption")) t = c->getComponent<Text>();
    if (t) t->setText(text);
}

void UpgradeManager::enableDisableArmorButton() {
    if (armorEnabled()) {
        deactivateArmor();
    } else {
        activateArmor();
    }
}

void UpgradeManager::activateArmor() {
    setArmorCaption("DISABLE ARMOR");
    show(focus, true);
    // Set before checkGameItem(), which reads it. With an empty tank the flag stays on but nothing
    // is worn, so a later check after refuelling puts the armor on without another tap.
    theHub().armorManager->armorEnabled = true;
    checkGameItem();
}

void UpgradeManager::deactivateArmor() {
    setArmorCaption("ENABLE ARMOR");
    show(focus, false);
    ArmorManager& a = *theHub().armorManager;
    a.armorEnabled = false;
    a.deactivateAll();
}

// Puts the ball's armor in line with fuel and switch; call it again after either changes.
void UpgradeManager::checkGameItem() {
    ArmorManager& a = *theHub().armorManager;
    if (currentFuel > 0 && a.armorEnabled) {
        a.activateCurrentGameItem(currentCharLevel);
    } else {
        a.deactivateAll();
    }
}

void UpgradeManager::activateCurrentLevelsGameItem() { checkGameItem(); }

} // namespace zumbrel
