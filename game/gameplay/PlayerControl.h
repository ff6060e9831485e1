#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class PlayerControl : public Behaviour<PlayerControl> {
public:
    // False while a panel holds the ball: it aims but neither slows time nor launches.
    bool movable = true;

    void resetLife();
    void setNormalDestroyEffect();
    void setGoldDestroyEffect();
};

} // namespace zumbrel
