#pragma once
// The two panels that show skins outside the skin screen: the earn offer after a level
// (SkinEarnAction fills it with the skin on offer) and the level end's way to the next skin
// (SkinProcessManager counts its bar up).

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zumbrel {

class GameObject;

class SkinEarnAction : public Behaviour<SkinEarnAction> {
public:
    Ref<GameObject> earnedSkinImg;  // the picture of the skin on offer
    Ref<GameObject> earnedSkinName; // its name

    void onEnable() override;
};

class SkinProcessManager : public Behaviour<SkinProcessManager> {
public:
    float countSpeed = 0.02f;
    float velocityFactor = 8;
    bool moving = false;
    float target = 0;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    Routine countingProcess();
    RoutineHandle countCR;
    float velocity_ = 0;
};

} // namespace zumbrel
