#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"

namespace zumbrel {

int NullAudioDevice::play(const AudioClipPtr& clip, float volume, float pitch, bool loop) {
    if (!clip || clip->samples.empty()) {
        Log::debug("audio: nothing to play (empty clip)");
        return 0;
    }
    // A pitch of 2 plays the samples twice as fast; a zero or negative pitch is treated as a
    // very slow one rather than an endless voice.
    const double rate = std::max(0.01f, pitch);
    Voice v;
    v.startedAt = Time::unscaledTime;
    v.seconds = clip->lengthSeconds() / rate;
    v.volume = volume;
    v.loop = loop;
    const int id = nextId_++;
    voices_[id] = v;
    return id;
}

void NullAudioDevice::stop(int voice) { voices_.erase(voice); }

void NullAudioDevice::setVolume(int voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = volume;
}

bool NullAudioDevice::isPlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    if (v.loop) return true;
    // Time::reset() between tests moves the clock back; a voice from "the future" has just begun.
    const double elapsed = std::max(0.0, Time::unscaledTime - v.startedAt);
    return elapsed < v.seconds;
}

void NullAudioDevice::stopAll() { voices_.clear(); }

int NullAudioDevice::playingCount() const {
    int n = 0;
    for (const auto& [id, v] : voices_)
        if (isPlaying(id)) ++n;
    return n;
}

float NullAudioDevice::volumeOf(int voice) const {
    return isPlaying(voice) ? voices_.at(voice).volume : -1.0f;
}

} // namespace zumbrel
