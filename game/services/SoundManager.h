#pragma once
// The game's few sounds: the looped music, a coin for rewards and items, and a fanfare. Every
// sound obeys the player's sound setting.

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace zumbrel {

class AudioSource;

class SoundManager : public Behaviour<SoundManager> {
public:
    Ref<AudioSource> musicPlayer;
    Ref<AudioSource> coinPlayer;
    Ref<AudioSource> victoryPlayer;
    AudioClipPtr reward, getItem, victory;
    // 1: the music runs on across levels instead of restarting at each next level.
    int continousSounds = 1;

    void awake() override;

    void playMusic();
    // Starts or stops the music after the player switched sound on or off.
    void playMusicWithControl();
    void fadeOutMusic();
    void playReward();
    void playGetItem();
    void playVictory2();
    // The level's and the race's end play nothing of their own; the panels' coins do.
    void playVictory() {}
    void playSwing() {}
    void playBreak() {}

    void play(AudioSource* source, bool stopFirst, const AudioClipPtr& clip, float pitch, float volume, bool oneshot);

private:
    Routine fadeOut(Ref<AudioSource> source, float fadeTime, bool withVictory);
    static bool soundOn();
};

} // namespace zumbrel
