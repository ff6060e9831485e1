#pragma once
// The SDL2_mixer device for window builds. Clips are converted once to the device's format
// (16-bit stereo at 44.1 kHz) and cached per pitch, since the mixer has no pitch control of its
// own: a pitched voice plays a resampled copy. Opening can fail on a machine without sound;
// open() then logs one line and returns null, and the caller falls back to the silent device.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace zumbrel {

class MixerAudioDevice : public AudioDevice {
public:
    static std::unique_ptr<MixerAudioDevice> open();
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    int play(const AudioClipPtr& clip, float volume, float pitch, bool loop) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;
    void stopAll() override;
    std::string name() const override { return "SDL2_mixer"; }

private:
    static constexpr int kChannels = 16;

    struct Converted {
        std::vector<int16_t> pcm; // interleaved stereo; must outlive the chunk
        Mix_Chunk* chunk = nullptr;
    };
    MixerAudioDevice() = default;
    Mix_Chunk* chunkFor(const AudioClipPtr& clip, float pitch);
    int channelOf(int voice) const;

    // Keyed by the clip and the pitch in hundredths; the clip is kept alive by the cache.
    std::map<std::pair<const AudioClip*, int>, Converted> cache_;
    std::vector<AudioClipPtr> keepClips_;
    std::vector<int> channelVoice_ = std::vector<int>(kChannels, 0);
    int nextId_ = 1;
    bool warnedBusy_ = false;
};

} // namespace zumbrel
