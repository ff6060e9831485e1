#pragma once
// A later launch (the first one runs the tutorial) with the remote values and ad fill a test
// chooses, and a level in play entered as the menu's start does it. Panels are checked by the
// names the driver reports, so a test reads like an e2e script.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/flow/GameStateReport.h"
#include "game/core/PermData.h"
#include "game/core/PopupController.h"
#include "game/gameplay/PlayerControl.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/GameButtonManager.h"
#include "game/rewards/BoosterManager.h"
#include "game/rewards/RewardButtonManager.h"
#include "game/core/RewardedPlacement.h"
#include "platform/LocalAdNetwork.h"

namespace zumbrel::test {

class LevelEndFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        runner->runSeconds(5); // the first launch is the tutorial's
    }
    void beforeScene() override {
        services->ads->setFill(fill_);
        for (const auto& [key, value] : remotes_) services->remoteConfig->setFetchedAndActivated(key, value);
    }

    // A new launch on the same saved data with these remote values, parked on the menu; values
    // activated by an earlier launch stay, as on a device. With ads
    // filling, the welcome ad that follows start-up is closed and a rewarded ad is loaded.
    void boot(std::vector<std::pair<std::string, int>> remotes = {}, bool fill = false) {
        remotes_ = std::move(remotes);
        fill_ = fill;
        relaunch();
        runner->runSeconds(6);
        if (fill_) {
            services->ads->closeShown();
            runner->runSeconds(1.5);
        }
        ASSERT_EQ(currentScreen(*scene), "menu");
    }

    // Level `level` in play, saved as the player's level.
    void play(int level) {
        hub().permData->setSavedLevel(level);
        hub().player->setActive(true);
        if (GameObject* info = buttons().infoCanvas.get()) info->setActive(true);
        if (GameObject* menu = buttons().startPanel.get()) menu->setActive(false);
        if (GameObject* startMenu = hub().startMenu.get()) startMenu->setActive(false);
        hub().prepare(LevelMode::Normal, level);
        runner->step(2);
        ASSERT_EQ(hub().currentState, GlobalVariables::STATE_GAMING);
    }

    // The level lost with `left` of `total` enemies still standing.
    void lose(float total, float left) {
        hub().levelGenerator->totalEnemy = total;
        hub().levelGenerator->enemyLeft = left;
        hub().showRetryPanel();
    }

    bool panel(const std::string& name) {
        const nlohmann::json state = gameState(*scene);
        for (const auto& p : state["panels"])
            if (p == name) return true;
        return false;
    }
    // Steps frames until the panel shows (at most `seconds`); false when it never did.
    bool waitFor(const std::string& name, double seconds = 2.0) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (panel(name)) return true;
            runner->step();
        }
        return panel(name);
    }

    GameButtonManager& buttons() { return *hub().gameButtonManager; }
    LevelGenerator& gen() { return *hub().levelGenerator; }
    PlayerControl& ball() { return *hub().playerControl(); }
    PopupController& popups() { return *hub().popupController; }
    LocalAdNetwork& network() { return *services->ads; }
    int gold() { return hub().permData->gold; }
    int boosterLevels(int id) { return hub().boosterManager->getABooster(id)->remainedLevels; }

    static bool on(GameObject* o) { return o && o->activeInHierarchy(); }
    static bool on(const Ref<GameObject>& o) { return on(o.get()); }
    static std::string textOf(GameObject* o) {
        Text* t = o ? o->getComponent<Text>() : nullptr;
        return t ? t->text : "<no text>";
    }
    static void press(GameObject* o) {
        ASSERT_NE(o, nullptr);
        Button* b = o->getComponent<Button>();
        ASSERT_NE(b, nullptr);
        b->click();
    }

private:
    std::vector<std::pair<std::string, int>> remotes_;
    bool fill_ = false;
};

} // namespace zumbrel::test
