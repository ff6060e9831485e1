/*
 * Plays clips through SDL_mixer. play() gets a converted chunk from chunkFor(), starts it on a
 * free channel and writes a fresh voice id into that channel's slot. Later calls search the slots
 * for the id, so a voice whose channel has gone to a newer one is no longer found. Id 0 stands for
 * no voice.
 */
#include "engine/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace zumbrel {

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::debug(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::debug(std::string("audio: the mixer did not open (") + Mix_GetError() +
                   "), playing silently");
        // No device object exists yet to clean up in its destructor, so the subsystem started
        // above is released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::~MixerAudioDevice() {
    // Chunks only borrow their samples from the cache, so playback must end before either is
    // released, and the mixer closes last.
    Mix_HaltChannel(-1);
    for (auto& [key, conv] : cache_) Mix_FreeChunk(conv.chunk);
    cache_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::chunkFor(const AudioClipPtr& clip, float pitch) {
    // Pitches that round alike share one copy: 1.004 and 1.0 both give 100. The clamp keeps the
    // step between 0.1 and 4, never zero.
    const int hundredths = std::clamp(static_cast<int>(std::lround(pitch * 100)), 10, 400);
    const auto key = std::make_pair(clip.get(), hundredths);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second.chunk;

    // Resample by stepping through the source at the pitch ratio with linear interpolation.
    const double step = hundredths / 100.0;
    const std::vector<float>& src = clip->samples.values(); // written now, on first play
    // At pitch 2, 1000 source samples become 500 frames; at 0.5 they become 2000.
    const size_t frames = static_cast<size_t>(src.size() / step);
    Converted conv;
    conv.pcm.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const double pos = i * step;
        const size_t a = static_cast<size_t>(pos);
        // At pitch 0.5 the last position is half a sample past the end, so the final sample blends
        // with itself.
        const size_t b = std::min(a + 1, src.size() - 1);
        const double t = pos - a;
        const double s = std::clamp(src[a] * (1 - t) + src[b] * t, -1.0, 1.0);
        const auto v = static_cast<int16_t>(s * 32000);
        conv.pcm[2 * i] = v;
        conv.pcm[2 * i + 1] = v;
    }
    // The chunk points into conv.pcm without copying it; moving conv into the cache below keeps
    // that buffer's address.
    conv.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(conv.pcm.data()),
                                   static_cast<Uint32>(conv.pcm.size() * sizeof(int16_t)));
    if (!conv.chunk) {
        Log::debug(std::string("audio: cannot prepare '") + clip->name + "': " + Mix_GetError());
        return nullptr;
    }
    // The key is a bare address. Holding the clip stops a new one from reusing it and matching old
    // samples.
    keepClips_.push_back(clip);
    Mix_Chunk* chunk = conv.chunk;
    cache_.emplace(key, std::move(conv));
    return chunk;
}

int MixerAudioDevice::play(const AudioClipPtr& clip, float volume, float pitch, bool loop) {
    if (!clip || clip->samples.empty()) {
        Log::debug("audio: nothing to play (empty clip)");
        return 0;
    }
    Mix_Chunk* chunk = chunkFor(clip, pitch);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        // Every channel busy: the sound is dropped. Said once, or a busy scene floods the log.
        if (!warnedBusy_) Log::debug("audio: all channels busy, dropping '" + clip->name + "'");
        warnedBusy_ = true;
        return 0;
    }
    // A channel keeps the volume of its previous voice, so each play sets it anew.
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    const int id = nextId_++;
    channelVoice_[static_cast<size_t>(channel)] = id;
    return id;
}

int MixerAudioDevice::channelOf(int voice) const {
    // Unused channels hold 0, so searching for it would match one of them.
    if (voice == 0) return -1;
    for (int c = 0; c < kChannels; ++c)
        if (channelVoice_[static_cast<size_t>(c)] == voice) return c;
    return -1;
}

void MixerAudioDevice::stop(int voice) {
    const int c = channelOf(voice);
    if (c < 0) return;
    Mix_HaltChannel(c);
    channelVoice_[static_cast<size_t>(c)] = 0;
}

void MixerAudioDevice::setVolume(int voice, float volume) {
    const int c = channelOf(voice);
    if (c >= 0) Mix_Volume(c, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool MixerAudioDevice::isPlaying(int voice) const {
    // A finished channel may have been reused by a later voice; the owner table tells them apart.
    const int c = channelOf(voice);
    // A voice that ends by itself keeps its slot, so the mixer must be asked too.
    return c >= 0 && Mix_Playing(c) != 0;
}

void MixerAudioDevice::stopAll() {
    Mix_HaltChannel(-1);
    std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
}

} // namespace zumbrel
