#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class SoundManager : public Behaviour<SoundManager> {
public:
    void fadeOutMusic();
    void playSwing();
    // Starts or stops the music after the player switched sound on or off.
    void playMusicWithControl();
    void playReward();
};

} // namespace zumbrel
