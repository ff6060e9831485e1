#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class WowManager : public Behaviour<WowManager> {
public:
    void applyWow(Vec3 at);
};

} // namespace zumbrel
