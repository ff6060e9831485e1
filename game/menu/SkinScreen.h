#pragma once
// The skin screen: its three tabs, the way in from the menu or a level and back, and the ad
// that pays gold for skins.
// Its operations are registered under "GameButtonManager", the owner name the scene's bindings
// and the driver scripts use.

#include <string>

#include "engine/Component.h"

namespace zumbrel {

class SkinScreen : public Behaviour<SkinScreen> {
public:
    Ref<GameObject> skinPanel;
    Ref<GameObject> newSkinPanel;
    Ref<GameObject> area1, area2, area3;              // the skin panel's tabs
    Ref<GameObject> buttonbg1, buttonbg2, buttonbg3;  // and their backgrounds
    Ref<GameObject> menuSkinNotLoadedYet;  // an "ad not ready" notice

    void awake() override;

    void openSkinMenu();
    void openNewSkinPanel();
    void closeNewSkinPanel();
    void skinPanelnoobClick();
    void skinPanelproClick();
    void skinPanelvipClick();
    void backFromSkinMenu();
    void skinMenuReward();
};

} // namespace zumbrel
