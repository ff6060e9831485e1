#pragma once
// The level-end multiplier's cursor.
// LATER: the spin wheel (the moving bar and its multipliers); until then the claim pays the plain
// multiplied amount and only records that it was chosen.

#include "engine/Component.h"

namespace zumbrel {

class MultiplierManager : public Behaviour<MultiplierManager> {
public:
    bool selected = false;

    void onEnable() override { selected = false; }
};

} // namespace zumbrel
