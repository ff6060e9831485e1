#pragma once
// Where audio sources send their sounds. A voice is one playing clip; the device hands out a
// voice id (never 0) and answers for it until it ends or is stopped. Two devices exist: the
// SDL2_mixer one for a window build, and a null one for headless runs and tests that plays
// nothing but keeps the same playing state, so tests can assert what would be heard.

#include <string>

#include "engine/audio/AudioClip.h"

namespace zumbrel {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // 0 when the clip cannot be played (no free channel, empty clip); the device logs why.
    virtual int play(const AudioClipPtr& clip, float volume, float pitch, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual bool isPlaying(int voice) const = 0;
    virtual void stopAll() = 0;
    virtual std::string name() const = 0;
};

} // namespace zumbrel
