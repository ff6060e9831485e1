#pragma once
// The game's sounds: the looped music, a coin for rewards and items, the fanfare of a gift, and
// the sounds of play (the flick's whoosh, hits, kills, breaking pieces, the level's win jingle
// and the loss). Every sound obeys the player's sound setting; switching it off also stops the
// music at once.

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace zumbrel {

class AudioSource;

class SoundManager : public Behaviour<SoundManager> {
public:
    static constexpr float kMusicVolume = 0.31f;

    Ref<AudioSource> musicPlayer;
    Ref<AudioSource> coinPlayer;
    Ref<AudioSource> victoryPlayer;
    // The flick's whoosh, and the hits, kills and breaks of play (layered, never cut off).
    Ref<AudioSource> swingPlayer;
    Ref<AudioSource> breakPlayer;
    AudioClipPtr reward, getItem, victory;
    AudioClipPtr swing, hit, kill, breakEffect, win, lose;
    // 1: the music runs on across levels instead of restarting at each next level.
    int continousSounds = 1;

    void awake() override;

    void playMusic();
    // Starts or stops the music after the player switched sound on or off.
    void playMusicWithControl();
    // Fades the music out over a second; the next playMusic() restores its volume.
    void fadeOutMusic();
    void playReward();
    void playGetItem();
    void playVictory2();
    // The level's (and the race's) end.
    void playVictory();
    // The lost level: the retry panel comes up.
    void playLose();
    // The ball is flicked.
    void playSwing();
    // The ball hits an enemy that survives, or kills it.
    void playHit();
    void playKill();
    // A breakable piece of the level gives way.
    void playBreak();

    void play(AudioSource* source, bool stopFirst, const AudioClipPtr& clip, float pitch, float volume, bool oneshot);
    // Callers check the sound setting first.
    void playWithVolume(AudioSource* source, bool stopFirst, const AudioClipPtr& clip, float pitch, float volume);

    // Starts `clip` silent and raises it to `finalVolume` over `fadeTime` (0.2 of the way per
    // fadeTime, so a fade to 1 takes five of them); FadeInCore rises from 0.1 to 1 in steps of
    // 0.1 per fadeTime, waiting for each frame's end.
    void FadeIn(AudioSource* source, const AudioClipPtr& clip, float fadeTime, float finalVolume);
    void FadeInCore(AudioSource* source, const AudioClipPtr& clip, float fadeTime);

private:
    Routine fadeIn(Ref<AudioSource> source, float start, float rate, float finalVolume, bool endOfFrame);
    Routine fadeOut(Ref<AudioSource> source, float fadeTime, bool withVictory);
    static bool soundOn();
    // Plays an effect of play once, layered over what the source already plays.
    void effect(const Ref<AudioSource>& source, const AudioClipPtr& clip, float volume);
};

} // namespace zumbrel
