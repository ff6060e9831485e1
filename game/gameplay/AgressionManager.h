#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class AgressionManager : public Behaviour<AgressionManager> {
public:
    // The aggression effect; its child "dragon" carries a trail.
    Ref<GameObject> agressionEffect;

    void startAgressionBar();
};

} // namespace zumbrel
