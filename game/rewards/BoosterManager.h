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
    int mustaLevels = 0;
};

} // namespace zumbrel
