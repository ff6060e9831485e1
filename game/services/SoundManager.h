#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class SoundManager : public Behaviour<SoundManager> {
public:
    // 1: the music runs on across levels instead of restarting at each next level.
    int continousSounds = 1;

    void fadeOutMusic();
    void playSwing();
    void playVictory();
    void playReward();
    void playGetItem();
    void playMusic();
    // Starts or stops the music after the player switched sound on or off.
    void playMusicWithControl();
};

} // namespace zumbrel
