#pragma once
// A sound as plain samples: mono floats in -1..1 at a fixed rate. The game ships no sound files;
// every clip is synthesised (ClipSynthesizer) and handed to the device as it is.

#include <atomic>
#include <cassert>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zumbrel {

// A clip's samples, read like a vector. They may be written on first read: the length is known
// up front, so a device that only needs the length (the silent one) never has them made.
class ClipSamples {
public:
    using Writer = std::vector<float> (*)();

    ClipSamples() = default;
    ClipSamples(std::vector<float> samples) : count_(samples.size()), samples_(std::move(samples)) { made_ = true; }
    ClipSamples(size_t count, Writer write) : count_(count), write_(write) {}
    ClipSamples(ClipSamples&& other) noexcept { *this = std::move(other); }
    ClipSamples& operator=(ClipSamples&& other) noexcept {
        count_ = other.count_;
        write_ = other.write_;
        samples_ = std::move(other.samples_);
        made_ = other.made_.load();
        return *this;
    }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Whether the samples have been written yet.
    bool made() const { return made_.load(std::memory_order_acquire); }

    const std::vector<float>& values() const {
        std::call_once(once_, [this] {
            if (made_) return;
            if (write_) samples_ = write_();
            assert(samples_.size() == count_ && "a clip's writer made another length than it declared");
            samples_.resize(count_, 0.0f);
            made_.store(true, std::memory_order_release);
        });
        return samples_;
    }
    const float* data() const { return values().data(); }
    float operator[](size_t i) const { return values()[i]; }
    float front() const { return values().front(); }
    float back() const { return values().back(); }
    std::vector<float>::const_iterator begin() const { return values().begin(); }
    std::vector<float>::const_iterator end() const { return values().end(); }

private:
    size_t count_ = 0;
    Writer write_ = nullptr;
    mutable std::vector<float> samples_;
    mutable std::atomic<bool> made_{false};
    mutable std::once_flag once_;
};

struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    ClipSamples samples;

    double lengthSeconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace zumbrel
