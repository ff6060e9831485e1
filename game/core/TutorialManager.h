#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class TutorialManager : public Behaviour<TutorialManager> {
public:
    Ref<GameObject> tutorialBlock;
    // The tutorial's start marker: levels put the ball at its x.
    Ref<GameObject> onTutorialAfterBlockPoint;
    bool started = false;

    void initTutorial();
};

} // namespace zumbrel
