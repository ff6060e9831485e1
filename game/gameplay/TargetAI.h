#pragma once
// A target on a building: the ball must hit it `health` times. The hit rules come with the
// combat work; the layout only places it.

#include "engine/Component.h"

namespace zumbrel {

class TargetAI : public Behaviour<TargetAI> {
public:
    int health = 4;
    Ref<GameObject> building;
};

} // namespace zumbrel
