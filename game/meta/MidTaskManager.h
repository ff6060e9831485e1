#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class MidTaskManager : public Behaviour<MidTaskManager> {
public:
    // LATER: missions: the level-group progress strip
    void initTask() {}
};

} // namespace zumbrel
