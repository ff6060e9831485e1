#pragma once
// A sound emitter on an object: its own clip, a volume, a pitch and a loop flag. play() starts
// the source's clip (restarting it if it already plays); playOneShot() layers another clip on
// top without touching the main voice. isPlaying() is true while anything the source started
// still sounds, and stop() silences all of it, so "stop the source first, then play" cuts off
// whatever was there. Changing the volume reaches the voices already playing (fades rely on it).
// Hiding or destroying the object stops its sounds.

#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace zumbrel {

class AudioSource : public Behaviour<AudioSource> {
public:
    AudioSource() = default;
    // A copy (template instantiation) takes the settings, not the playing voices.
    AudioSource(const AudioSource& other);

    AudioClipPtr clip() const { return clip_; }
    void setClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void setVolume(float volume);
    // Applies from the next play; a voice keeps the pitch it started with.
    float pitch() const { return pitch_; }
    void setPitch(float pitch) { pitch_ = pitch; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool playOnAwake = false;

    void play();
    void playOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    void stop();
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct Voice {
        int id = 0;
        float volumeScale = 1;
    };
    void forgetFinished();

    AudioClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    int mainVoice_ = 0;
    std::vector<Voice> oneShots_;
};

} // namespace zumbrel
