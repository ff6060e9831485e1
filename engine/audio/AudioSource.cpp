/*
 * Keeps one main voice and a list of layered one-shots on the shared audio device, holding only
 * the ids that device returns. Playing stores an id, volume changes and stops go out to the stored
 * ids, and the enable, disable and destroy hooks call the same play and stop.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"

namespace zumbrel {

// The voice ids keep their defaults, so a copy cannot stop or fade the original's sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other), playOnAwake(other.playOnAwake), clip_(other.clip_),
      volume_(other.volume_), pitch_(other.pitch_), loop_(other.loop_) {}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice& device = AudioSystem::device();
    if (mainVoice_) device.setVolume(mainVoice_, volume_);
    // The stored scale keeps the layers' balance: volume 0.5 with scale 0.5 gives 0.25.
    for (const Voice& v : oneShots_) device.setVolume(v.id, volume_ * v.volumeScale);
}

void AudioSource::play() {
    if (!clip_) {
        Log::debug("AudioSource.play on '" + name() + "' without a clip");
        return;
    }
    AudioDevice& device = AudioSystem::device();
    if (mainVoice_) device.stop(mainVoice_);
    // A refused play returns 0, which leaves the source without a main voice.
    mainVoice_ = device.play(clip_, volume_, pitch_, loop_);
}

void AudioSource::playOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        Log::debug("AudioSource.playOneShot on '" + name() + "' without a clip");
        return;
    }
    // Ended voices are dropped here, so repeated one-shots do not pile up in the list.
    forgetFinished();
    // A one-shot never loops, whatever the source's loop flag says.
    const int id = AudioSystem::device().play(clip, volume_ * volumeScale, pitch_, false);
    if (id) oneShots_.push_back({id, volumeScale});
}

void AudioSource::stop() {
    AudioDevice& device = AudioSystem::device();
    if (mainVoice_) device.stop(mainVoice_);
    // Cleared so that later volume changes and queries skip the stopped id.
    mainVoice_ = 0;
    for (const Voice& v : oneShots_) device.stop(v.id);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioDevice& device = AudioSystem::device();
    if (mainVoice_ && device.isPlaying(mainVoice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const Voice& v) { return device.isPlaying(v.id); });
}

void AudioSource::forgetFinished() {
    const AudioDevice& device = AudioSystem::device();
    std::erase_if(oneShots_, [&](const Voice& v) { return !device.isPlaying(v.id); });
}

void AudioSource::onEnable() {
    // Plays on every call, not just the first.
    if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

} // namespace zumbrel
