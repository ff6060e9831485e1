#pragma once
// Small behaviours that sit on panels and act when their panel is shown or hidden.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zumbrel {

// Pops the object in: from nothing to a little over its resting scale, then back to it.
class OpenAnim : public Behaviour<OpenAnim> {
public:
    float scalex = 1, scaley = 1, scalez = 1;
    float speed = 0.3f;

    void onEnable() override;
};

// Holds the ball still while the panel covers play; optionally lets it go when the panel goes.
class PlayerMoveController : public Behaviour<PlayerMoveController> {
public:
    bool letMoveOnDisable = false;

    void onEnable() override;
    void onDisable() override;
};

// On the golden path's entry panel: the free entry is offered only once its wait has passed,
// and the waiting overlay's countdown is set up (`checkGPTime`).
class GolenPathPanel : public Behaviour<GolenPathPanel> {
public:
    Ref<GameObject> freeButton;

    void onEnable() override;
};

} // namespace zumbrel
