#include "engine/audio/AudioSystem.h"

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

void AudioSystem::start(bool silent) {
    std::shared_ptr<AudioDevice> device;
    if (!silent) device = MixerAudioDevice::open();
    if (!device) device = std::make_shared<NullAudioDevice>();
    setDevice(device);
    for (const auto& name : ClipSynthesizer::names()) clip(name);
    Log::debug("audio: " + slot()->name() + " device, " + std::to_string(clips().size()) + " clips");
}

void AudioSystem::shutdown() {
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
