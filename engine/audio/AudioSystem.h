#pragma once
// The process-wide audio service: the device every AudioSource plays through and the library of
// synthesised clips. Until start() picks a device, the silent one is in place, so tests and
// headless runs need no set-up and never make a sound. Audio outlives scenes: the music keeps
// running while the loader replaces one scene with the next.

#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace zumbrel {

class AudioSystem {
public:
    // silent = true keeps the null device (headless mode). Otherwise SDL2_mixer is opened; when
    // that fails the failure is one log line and play goes on silently. Clips are made here,
    // once; their samples are synthesised when a real device first plays them.
    static void start(bool silent);
    // Stops every voice and closes the device; the silent device takes over again.
    static void shutdown();

    static AudioDevice& device();
    // Replaces the device (tests install their own NullAudioDevice to look inside it); null
    // restores a fresh silent device.
    static void setDevice(std::shared_ptr<AudioDevice> device);
    // A synthesised clip by name ("music", "coin", "item", "victory"), made on first use and
    // kept; null (and a log line) for an unknown name.
    static AudioClipPtr clip(const std::string& name);

private:
    static std::shared_ptr<AudioDevice>& slot();
    static std::map<std::string, AudioClipPtr>& clips();
    static std::thread& writer(); // writes the clips' samples for a real device
};

} // namespace zumbrel
