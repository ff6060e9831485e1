#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class ComboManager : public Behaviour<ComboManager> {
public:
    void resetCombos();
    void disAppear();
    void combo();
};

} // namespace zumbrel
