#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class SoundManager : public Behaviour<SoundManager> {
public:
    void fadeOutMusic();
    void playSwing();
};

} // namespace zumbrel
