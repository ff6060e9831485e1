#pragma once
// The silent device: voices "play" for the clip's length divided by the pitch, on the frame's
// unscaled clock (Time::unscaledTime), as a real device would play them regardless of slow
// motion. Looped voices play until stopped.

#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace zumbrel {

class NullAudioDevice : public AudioDevice {
public:
    int play(const AudioClipPtr& clip, float volume, float pitch, bool loop) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;
    void stopAll() override;
    std::string name() const override { return "silent"; }

    // For tests: how many voices are playing now, and the volume of one (-1 when not playing).
    int playingCount() const;
    float volumeOf(int voice) const;

private:
    struct Voice {
        double startedAt = 0;
        double seconds = 0;
        float volume = 1;
        bool loop = false;
    };
    std::unordered_map<int, Voice> voices_;
    int nextId_ = 1;
};

} // namespace zumbrel
