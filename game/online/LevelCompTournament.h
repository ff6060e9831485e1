#pragma once
// The entrance of the end-of-race panel: the place first, then what was earned, then the 2x
// claim (which then pulses on its own), and the plain continue last, so the claim is seen first.

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zumbrel {

class LevelCompTournament : public Behaviour<LevelCompTournament> {
public:
    Ref<GameObject> continueButton;
    Ref<GameObject> rankArea;
    Ref<GameObject> earnedPanel;
    Ref<GameObject> multiplierButton;
    // The multiplier button's own pulse; off while it grows in.
    bool multiplierAnimOn = false;

    void onEnable() override;
    void onDisable() override;

private:
    void startMultiplierAnim();
};

} // namespace zumbrel
