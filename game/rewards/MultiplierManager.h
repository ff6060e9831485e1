#pragma once
// The level-end multiplier's cursor. The moving bar and its multipliers come with the spin wheel;
// until then the claim pays the plain multiplied amount and only records that it was chosen.

#include "engine/Component.h"

namespace zumbrel {

class MultiplierManager : public Behaviour<MultiplierManager> {
public:
    bool selected = false;

    void onEnable() override { selected = false; }
};

} // namespace zumbrel
