#pragma once
// The revive panel's countdown: ten seconds to take the offer, after which the offer (its
// countdown and button) shrinks away and only the retry remains.

#include "engine/Component.h"

namespace zumbrel {

class ContinueEnabled : public Behaviour<ContinueEnabled> {
public:
    Ref<GameObject> countdown;     // the number
    Ref<GameObject> reviveButton;  // the holder of the revive button
    int countdownInt = 10;
    RoutineHandle countdownCR;

    void onEnable() override;

private:
    Routine countdownProcess();
};

// On a level-complete panel: the continue button appears two seconds after the panel, so the
// panel's offers are seen first.
class LevelEndEnabled : public Behaviour<LevelEndEnabled> {
public:
    Ref<GameObject> continueButton;

    void onEnable() override;
};

} // namespace zumbrel
