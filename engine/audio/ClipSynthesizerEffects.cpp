// The game's short effects: the whoosh of a flick, the knock of a hit, the pop of a kill, the
// crunch of a breaking piece, the level's win jingle and the falling phrase of a loss. Noise
// comes from a fixed-seed generator, so a clip is the same on every run.
#include "engine/audio/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zumbrel {
namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kPi = kTau / 2;
constexpr double kRate = AudioClip::kSampleRate;

constexpr double kSwingSeconds = 0.34;
constexpr double kHitSeconds = 0.24;
constexpr double kKillSeconds = 0.5;
constexpr double kBreakSeconds = 0.42;
constexpr double kWinSeconds = 1.6;
constexpr double kLoseSeconds = 1.5;

size_t count(double seconds) { return static_cast<size_t>(seconds * kRate); }

// White noise in -1..1 from a 32-bit xorshift: cheap, and the same for a given seed.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_;
};

// A state-variable filter whose centre may move every sample: band and low outputs.
class Filter {
public:
    explicit Filter(double q) : damping_(1.0 / q) {}
    void step(double in, double hz) {
        const double f = 2.0 * std::sin(kTau * 0.5 * std::min(hz, kRate / 6.5) / kRate);
        low_ += f * band_;
        const double high = in - low_ - damping_ * band_;
        band_ += f * high;
    }
    double band() const { return band_; }
    double low() const { return low_; }

private:
    double damping_;
    double low_ = 0, band_ = 0;
};

std::vector<float> finished(std::vector<float> s, float peak) {
    float most = 0;
    for (float v : s) most = std::max(most, std::abs(v));
    if (most > 0)
        for (float& v : s) v *= peak / most;
    // The last few milliseconds fade to nothing, so no clip ends on a click.
    const size_t tail = std::min(s.size(), count(0.004));
    for (size_t i = 0; i < tail; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(tail);
    return s;
}

// A sine whose pitch glides exponentially from `fromHz` to `toHz` over `seconds`, decaying.
void addGlide(std::vector<float>& s, double start, double seconds, double fromHz, double toHz, float gain,
              double decayPerSecond) {
    const size_t first = count(start), n = count(seconds);
    double phase = 0;
    for (size_t i = 0; i < n && first + i < s.size(); ++i) {
        const double t = i / kRate;
        const double hz = fromHz * std::pow(toHz / fromHz, t / seconds);
        phase += hz / kRate;
        // A quick attack, and a short release so a glide cut before it dies away never clicks.
        const double edges = std::min({1.0, t / 0.002, (seconds - t) / 0.01});
        s[first + i] += static_cast<float>(gain * edges * std::exp(-decayPerSecond * t) * std::sin(kTau * phase));
    }
}

// A burst of filtered noise around `hz` with a sharp attack and an exponential decay.
void addNoiseBurst(std::vector<float>& s, Noise& noise, double start, double seconds, double hz, double q,
                   float gain, double decayPerSecond) {
    Filter filter(q);
    const size_t first = count(start), n = count(seconds);
    for (size_t i = 0; i < n && first + i < s.size(); ++i) {
        const double t = i / kRate;
        filter.step(noise.next(), hz);
        const double edges = std::min({1.0, t / 0.0015, (seconds - t) / 0.005});
        s[first + i] += static_cast<float>(gain * edges * std::exp(-decayPerSecond * t) * filter.band());
    }
}

} // namespace

AudioClipPtr ClipSynthesizer::swing() { return lazy("swing", kSwingSeconds, &swingSamples); }
AudioClipPtr ClipSynthesizer::hit() { return lazy("hit", kHitSeconds, &hitSamples); }
AudioClipPtr ClipSynthesizer::kill() { return lazy("kill", kKillSeconds, &killSamples); }
AudioClipPtr ClipSynthesizer::breakEffect() { return lazy("break", kBreakSeconds, &breakSamples); }
AudioClipPtr ClipSynthesizer::win() { return lazy("win", kWinSeconds, &winSamples); }
AudioClipPtr ClipSynthesizer::lose() { return lazy("lose", kLoseSeconds, &loseSamples); }

std::vector<float> ClipSynthesizer::swingSamples() {
    // Air rushing past: noise through a narrow band that sweeps up and back down while the
    // loudness swells and falls, like something swung quickly past the ear.
    std::vector<float> s(count(kSwingSeconds), 0.0f);
    Noise noise(0x5eed1);
    Filter filter(2.2);
    for (size_t i = 0; i < s.size(); ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(s.size());  // 0..1 through the swing
        const double hz = 350.0 + 2600.0 * std::pow(std::sin(kPi * std::pow(x, 0.8)), 2.0);
        filter.step(noise.next(), hz);
        const double swell = std::pow(std::sin(kPi * std::pow(x, 0.6)), 2.0);
        s[i] = static_cast<float>(swell * (filter.band() + 0.35 * filter.low()));
    }
    return finished(std::move(s), 0.7f);
}

std::vector<float> ClipSynthesizer::hitSamples() {
    // A knock: a low body falling in pitch, a wooden "tok" in the middle and a bright click on top.
    std::vector<float> s(count(kHitSeconds), 0.0f);
    Noise noise(0x417);
    addGlide(s, 0.0, kHitSeconds, 190, 70, 0.9f, 24);
    addGlide(s, 0.0, 0.08, 720, 520, 0.35f, 45);
    addNoiseBurst(s, noise, 0.0, 0.03, 3200, 1.2, 0.6f, 160);
    return finished(std::move(s), 0.85f);
}

std::vector<float> ClipSynthesizer::killSamples() {
    // A pop with a reward in it: a thump and a noisy burst, then two quick rising chime notes.
    std::vector<float> s(count(kKillSeconds), 0.0f);
    Noise noise(0xb00);
    addGlide(s, 0.0, 0.22, 240, 55, 1.0f, 14);
    addNoiseBurst(s, noise, 0.0, 0.18, 1400, 0.8, 0.8f, 26);
    addNoiseBurst(s, noise, 0.0, 0.06, 4200, 1.5, 0.4f, 70);
    addNote(s, 0.05, 0.16, noteHz(84), 0.22f, Wave::Triangle, 14);   // C6
    addNote(s, 0.12, 0.36, noteHz(91), 0.22f, Wave::Triangle, 9);    // G6
    return finished(std::move(s), 0.85f);
}

std::vector<float> ClipSynthesizer::breakSamples() {
    // Something brittle giving way: a dull thud under a scatter of short crackles whose pitch
    // and loudness fall as the pieces settle.
    std::vector<float> s(count(kBreakSeconds), 0.0f);
    Noise noise(0xc0ffee);
    addGlide(s, 0.0, 0.2, 150, 60, 0.8f, 18);
    addNoiseBurst(s, noise, 0.0, 0.1, 900, 0.7, 0.7f, 35);
    Noise timing(0x2a);
    double t = 0.005;
    for (int grain = 0; grain < 14 && t < kBreakSeconds - 0.03; ++grain) {
        const double fall = 1.0 - t / kBreakSeconds;
        addNoiseBurst(s, noise, t, 0.03, 1800 + 2200 * fall, 2.5, static_cast<float>(0.55 * fall), 140);
        t += 0.012 + 0.028 * (0.5 + 0.5 * timing.next());
    }
    return finished(std::move(s), 0.85f);
}

std::vector<float> ClipSynthesizer::winSamples() {
    // A bright rising run G4 B4 D5 G5, then a held G major chord over a bass and a sparkle.
    std::vector<float> s(count(kWinSeconds), 0.0f);
    const int run[4] = {67, 71, 74, 79};
    for (int i = 0; i < 4; ++i) addNote(s, i * 0.1, 0.14, noteHz(run[i]), 0.38f, Wave::SoftSquare, 4.0);
    const int chord[4] = {71, 74, 79, 83};
    for (int n : chord) addNote(s, 0.42, 1.15, noteHz(n), 0.2f, Wave::SoftSquare, 1.8);
    addNote(s, 0.42, 1.15, noteHz(43), 0.4f, Wave::Triangle, 1.5);
    addNote(s, 0.5, 0.5, noteHz(98), 0.08f, Wave::Sine, 6.0);
    addNote(s, 0.62, 0.5, noteHz(103), 0.06f, Wave::Sine, 6.0);
    return finished(std::move(s), 0.85f);
}

std::vector<float> ClipSynthesizer::loseSamples() {
    // The falling "wah wah wah": three steps down, then a long last note that sags and wobbles.
    std::vector<float> s(count(kLoseSeconds), 0.0f);
    const int steps[3] = {67, 66, 65};  // G4 F#4 F4
    for (int i = 0; i < 3; ++i) addNote(s, i * 0.28, 0.3, noteHz(steps[i]), 0.4f, Wave::SoftSquare, 2.5);
    const size_t first = count(0.84);
    const double base = noteHz(64);  // E4
    double phase = 0;
    for (size_t i = first; i < s.size(); ++i) {
        const double t = (i - first) / kRate;
        const double hz = base * std::pow(2.0, (-2.0 * t / 0.66) / 12.0) * (1.0 + 0.012 * std::sin(kTau * 6.0 * t));
        phase += hz / kRate;
        const double env = std::min(1.0, t / 0.01) * std::exp(-2.2 * t);
        const double p = phase - std::floor(phase);
        const double voice = 0.8 * (std::sin(kTau * p) + std::sin(3 * kTau * p) / 3 + std::sin(5 * kTau * p) / 5);
        s[i] += static_cast<float>(0.45 * env * voice);
    }
    addNote(s, 0.0, 0.84, noteHz(43), 0.25f, Wave::Triangle, 2.0);
    addNote(s, 0.84, 0.66, noteHz(40), 0.3f, Wave::Triangle, 2.0);
    return finished(std::move(s), 0.8f);
}

} // namespace zumbrel
