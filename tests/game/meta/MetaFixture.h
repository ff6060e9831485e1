#pragma once
// A second launch of the game (the first one is the tutorial's) parked on the menu with the
// missions switched on, and the meta managers at hand.

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/meta/CollectableManager.h"
#include "game/meta/MissionManager.h"
#include "game/core/PermData.h"
#include "platform/LocalAdNetwork.h"
#include "platform/Store.h"

namespace zumbrel::test {

class MetaFixture : public GameFixture {
protected:
    void beforeScene() override {
        remote("missionsOn", 1);
        // No full-screen ad covers the menu unless a test asks for one.
        services->ads->setFill(false);
    }
    void SetUp() override {
        GameFixture::SetUp();
        runner->runSeconds(5);
        relaunch();
        runner->runSeconds(5);
    }

    void remote(const char* key, int value) { services->remoteConfig->setFetchedAndActivated(key, value); }
    Store& store() { return *services->store; }
    MissionManager& missions() { return *hub().missionManager; }
    CollectableManager& collectables() { return *hub().collectableManager; }
    // The saved level is `level` and the mission button looks again, as the menu does.
    void atLevel(int level) {
        hub().permData->setSavedLevel(level);
        missions().init();
    }
    // The list entry `index` is the current mission, loaded as at start-up.
    void onMission(int index) {
        store().setInt("currentMission", index);
        store().remove("currentMissionJson");
        atLevel(15);
    }
    static std::string textOf(GameObject* o) {
        Text* t = o ? o->getComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    static bool showing(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
};

} // namespace zumbrel::test
