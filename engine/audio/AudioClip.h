#pragma once
// A sound as plain samples: mono floats in -1..1 at a fixed rate. The game ships no sound files;
// every clip is synthesised at start (ClipSynthesizer) and handed to the device as it is.

#include <memory>
#include <string>
#include <vector>

namespace zumbrel {

struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<float> samples;

    double lengthSeconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace zumbrel
