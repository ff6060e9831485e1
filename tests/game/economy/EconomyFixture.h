/*
 * Launches the game, runs it for five seconds, relaunches it, runs five more and asserts that the
 * menu is the current screen. The accessors then hand out references to the hub's managers and the
 * store by dereferencing their pointers unchecked, so they need a hub that is already built.
 */
#pragma once
// A second launch of the game (the first one is the tutorial's), parked on the menu, with the
// economy's managers at hand.

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/flow/GameStateReport.h"
#include "game/gameplay/ArmorManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/rewards/BoosterManager.h"

namespace zumbrel::test {

class EconomyFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        runner->runSeconds(5);
        relaunch();
        runner->runSeconds(5);
        ASSERT_EQ(currentScreen(*scene), "menu");
    }

    UpgradeManager& up() { return *hub().upgradeManager; }
    BoosterManager& boosters() { return *hub().boosterManager; }
    ArmorManager& armor() { return *hub().armorManager; }
    Store& store() { return *services->store; }
    void remote(const char* key, int value) { services->remoteConfig->setFetchedAndActivated(key, value); }

    // Writes the fields directly, past the fill and burn rules, so any combination can be set up,
    // even 120 in the tank. Both save calls follow, so the stored values do not lag behind the
    // fields.
    void setTank(int charLevel, float fuel, int cans) {
        up().currentCharLevel = charLevel;
        up().currentFuel = fuel;
        up().fuelCans = cans;
        up().saveFuel();
        up().saveFuelCan();
    }
    std::string textOf(GameObject* o) {
        if (!o) return "<missing>";
        Text* t = o->getComponent<Text>();
        return t ? t->text : "<no text>";
    }
    Booster& kind(int id) { return *boosters().getABooster(id); }
};

} // namespace zumbrel::test
