#include "engine/audio/AudioSystem.h"

#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/ClipSynthesizer.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"

namespace zumbrel {

std::shared_ptr<AudioDevice>& AudioSystem::slot() {
    static std::shared_ptr<AudioDevice> device = std::make_shared<NullAudioDevice>();
    return device;
}

std::map<std::string, AudioClipPtr>& AudioSystem::clips() {
    static std::map<std::string, AudioClipPtr> library;
    return library;
}

std::thread& AudioSystem::writer() {
    // Joined at exit too, should shutdown() not have run.
    struct Joined {
        std::thread thread;
        ~Joined() {
            if (thread.joinable()) thread.join();
        }
    };
    static Joined holder;
    return holder.thread;
}

void AudioSystem::start(bool silent) {
    std::shared_ptr<AudioDevice> device;
    if (!silent) device = MixerAudioDevice::open();
    const bool audible = device != nullptr;
    if (!device) device = std::make_shared<NullAudioDevice>();
    setDevice(device);
    // Clips are made here but written only when first read (see ClipSamples): never for the
    // silent device, and for a real one on a worker thread, so the first frames need not wait
    // for the music. A clip played before its turn is written then (the reads are one-time
    // and thread-safe).
    std::vector<AudioClipPtr> made;
    for (const auto& name : ClipSynthesizer::names())
        if (AudioClipPtr c = clip(name)) made.push_back(std::move(c));
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: each clip is written on the main loop when it first
    // plays (the sound starts on the player's first touch, after the first frames anyway).
    (void)audible;
#else
    if (audible && !writer().joinable())
        writer() = std::thread([made] {
            for (const AudioClipPtr& c : made) c->samples.values();
        });
#endif
    Log::debug("audio: " + slot()->name() + " device, " + std::to_string(clips().size()) + " clips");
}

void AudioSystem::shutdown() {
    if (writer().joinable()) writer().join();
    slot()->stopAll();
    setDevice(nullptr);
}

AudioDevice& AudioSystem::device() { return *slot(); }

void AudioSystem::setDevice(std::shared_ptr<AudioDevice> device) {
    if (slot()) slot()->stopAll();
    slot() = device ? std::move(device) : std::make_shared<NullAudioDevice>();
}

AudioClipPtr AudioSystem::clip(const std::string& name) {
    auto& library = clips();
    auto it = library.find(name);
    if (it != library.end()) return it->second;
    AudioClipPtr made = ClipSynthesizer::make(name);
    if (made) library[name] = made;
    return made;
}

} // namespace zumbrel
