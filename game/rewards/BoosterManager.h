#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class BoosterManager : public Behaviour<BoosterManager> {
public:
    void init();
    void setBoosterProgressBarLevelText(int level);
    bool anyInLevelBoosterShowing() const;
    bool mustaShowing() const;
    void activateMustaNoStart(int levels);
    void activateTwSpearNoStart(int levels);
    void activateProtectorNoStart(int levels);
    void activateProtector2NoStart(int levels);
    void deactivateAll();
    void boosterModify(bool isRetry);
    void boosterModifyNoUsage();
    void applyBoosterUsage();
    void startWithBooster();
    float getSliderVal() const;
    int mustaLevels = 0;
};

} // namespace zumbrel
