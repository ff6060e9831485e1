#pragma once
// The level's progress bar (the share of its enemies gone) and the booster bar under it.

#include "engine/Component.h"

namespace zumbrel {

class ProgressManager : public Behaviour<ProgressManager> {
public:
    Ref<GameObject> progressBarSlider;
    Ref<GameObject> progressBarSliderBooster;

    void checkProgress();
    void checkProgressBooster();
};

// On the level start bar: what has to be fresh each time the bar comes up, and the menu ads
// that the bar may carry.
class LevelStartBarController : public Behaviour<LevelStartBarController> {
public:
    RoutineHandle interstitialCR;

    void onEnable() override;
    void onDisable() override;

private:
    Routine interstitialProcess();
};

} // namespace zumbrel
