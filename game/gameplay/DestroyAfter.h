#pragma once
// Effects spawned at hits remove themselves after a while, so a long fight leaves no litter.

#include "engine/Component.h"

namespace zumbrel {

class DestroyAfter : public Behaviour<DestroyAfter> {
public:
    float seconds = 1.0f;

    void start() override;

private:
    Routine countdown();
};

} // namespace zumbrel
