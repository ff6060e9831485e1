#include "engine/audio/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace zumbrel {
namespace {

constexpr double kTau = 6.283185307179586;

double waveAt(ClipSynthesizer::Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
    case ClipSynthesizer::Wave::Sine:
        return std::sin(kTau * p);
    case ClipSynthesizer::Wave::Triangle:
        return 1.0 - 4.0 * std::abs(p - 0.5);
    case ClipSynthesizer::Wave::SoftSquare:
        // Three odd harmonics: the square's brightness without its harshness.
        return 0.8 * (std::sin(kTau * p) + std::sin(3 * kTau * p) / 3 + std::sin(5 * kTau * p) / 5);
    }
    return 0;
}

// A clip being written: its samples, all silent at first.
struct Draft {
    std::vector<float> samples;
};

size_t sampleCount(double seconds) { return static_cast<size_t>(seconds * AudioClip::kSampleRate); }

std::unique_ptr<Draft> blank(double seconds) {
    auto clip = std::make_unique<Draft>();
    clip->samples.assign(sampleCount(seconds), 0.0f);
    return clip;
}

// Scales the clip so its loudest sample sits at `peak`, leaving headroom for layered sounds.
void normalise(Draft& clip, float peak) {
    float most = 0;
    for (float s : clip.samples) most = std::max(most, std::abs(s));
    if (most <= 0) return;
    const float k = peak / most;
    for (float& s : clip.samples) s *= k;
}

constexpr double kBeat = 60.0 / 112.0; // the music's tempo: 112 beats per minute
constexpr int kBars = 8;
constexpr double kMusicSeconds = kBars * 4 * kBeat;
constexpr double kCoinSeconds = 0.42;
constexpr double kItemSeconds = 0.55;
constexpr double kVictorySeconds = 1.9;

} // namespace

// The clip's length is known at once; its samples are written the first time they are read.
AudioClipPtr ClipSynthesizer::lazy(const std::string& name, double seconds, std::vector<float> (*write)()) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples = ClipSamples(sampleCount(seconds), write);
    return clip;
}

std::vector<std::string> ClipSynthesizer::names() {
    return {"music", "coin", "item", "victory", "swing", "hit", "kill", "break", "win", "lose"};
}

AudioClipPtr ClipSynthesizer::make(const std::string& name) {
    if (name == "music") return music();
    if (name == "coin") return coin();
    if (name == "item") return item();
    if (name == "victory") return victory();
    if (name == "swing") return swing();
    if (name == "hit") return hit();
    if (name == "kill") return kill();
    if (name == "break") return breakEffect();
    if (name == "win") return win();
    if (name == "lose") return lose();
    Log::debug("audio: no clip named '" + name + "'");
    return nullptr;
}

double ClipSynthesizer::noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void ClipSynthesizer::addNote(std::vector<float>& out, double startSeconds, double seconds,
                              double hz, float gain, Wave wave, double decayPerSecond) {
    const double rate = AudioClip::kSampleRate;
    const size_t first = static_cast<size_t>(std::max(0.0, startSeconds) * rate);
    const size_t count = static_cast<size_t>(seconds * rate);
    const double attack = 0.006, release = 0.02;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = i / rate;
        double env = std::exp(-decayPerSecond * t);
        if (t < attack) env *= t / attack;
        if (seconds - t < release) env *= std::max(0.0, (seconds - t) / release);
        out[first + i] += static_cast<float>(gain * env * waveAt(wave, hz * t));
    }
}

AudioClipPtr ClipSynthesizer::music() { return lazy("music", kMusicSeconds, &musicSamples); }
AudioClipPtr ClipSynthesizer::coin() { return lazy("coin", kCoinSeconds, &coinSamples); }
AudioClipPtr ClipSynthesizer::item() { return lazy("item", kItemSeconds, &itemSamples); }
AudioClipPtr ClipSynthesizer::victory() { return lazy("victory", kVictorySeconds, &victorySamples); }

std::vector<float> ClipSynthesizer::musicSamples() {
    // Four bars of I–V–vi–IV in C at 112 beats per minute, played twice with a different melody
    // the second time: about 17 s before it repeats. Every note ends inside the loop, so the
    // seam is silent-free and click-free.
    const double beat = kBeat;
    const int bars = kBars;
    auto clip = blank(kMusicSeconds);
    auto& s = clip->samples;
    const int roots[4] = {48, 43, 45, 41};            // C3 G2 A2 F2
    const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}};
    const int melodyA[16] = {72, 74, 76, 79, 79, 76, 74, 71, 72, 76, 74, 72, 69, 72, 74, 72};
    const int melodyB[16] = {76, 79, 81, 79, 74, 76, 79, 74, 72, 74, 76, 81, 77, 76, 74, 72};

    for (int bar = 0; bar < bars; ++bar) {
        const int c = bar % 4;
        const double barStart = bar * 4 * beat;
        // Bass: root and octave on eighths, the off-beats softer.
        for (int e = 0; e < 8; ++e) {
            const int note = roots[c] + (e % 2 ? 12 : 0);
            addNote(s, barStart + e * beat / 2, beat / 2, noteHz(note), e % 2 ? 0.22f : 0.32f,
                    Wave::Triangle, 5.0);
        }
        // Arpeggio on sixteenths through the chord.
        for (int x = 0; x < 16; ++x) {
            const int note = chords[c][x % 3] + (x % 6 >= 3 ? 12 : 0);
            addNote(s, barStart + x * beat / 4, beat / 4, noteHz(note), 0.07f, Wave::Sine, 9.0);
        }
        // Melody: four quarter notes a bar.
        const int* melody = bar < 4 ? melodyA : melodyB;
        for (int q = 0; q < 4; ++q) {
            addNote(s, barStart + q * beat, beat * 0.95, noteHz(melody[(bar % 4) * 4 + q]), 0.16f,
                    Wave::SoftSquare, 2.5);
        }
        // A soft kick on every beat: a sine falling from 120 Hz.
        for (int q = 0; q < 4; ++q) {
            const size_t first = static_cast<size_t>((barStart + q * beat) * AudioClip::kSampleRate);
            const size_t n = static_cast<size_t>(0.12 * AudioClip::kSampleRate);
            double phase = 0;
            for (size_t i = 0; i < n && first + i < s.size(); ++i) {
                const double t = static_cast<double>(i) / AudioClip::kSampleRate;
                phase += (50 + 70 * std::exp(-t * 30)) / AudioClip::kSampleRate;
                s[first + i] += static_cast<float>(0.35 * std::exp(-t * 25) * std::sin(kTau * phase));
            }
        }
    }
    normalise(*clip, 0.7f);
    return std::move(clip->samples);
}

std::vector<float> ClipSynthesizer::coinSamples() {
    // The classic pickup: a short B5 leaping to a ringing E6.
    auto clip = blank(kCoinSeconds);
    addNote(clip->samples, 0.0, 0.07, noteHz(83), 0.5f, Wave::SoftSquare, 6.0);
    addNote(clip->samples, 0.07, 0.35, noteHz(88), 0.5f, Wave::SoftSquare, 9.0);
    addNote(clip->samples, 0.07, 0.35, noteHz(100), 0.12f, Wave::Sine, 12.0);
    normalise(*clip, 0.8f);
    return std::move(clip->samples);
}

std::vector<float> ClipSynthesizer::itemSamples() {
    // A quick rising C major arpeggio with a sparkle on top.
    auto clip = blank(kItemSeconds);
    const int notes[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        addNote(clip->samples, i * 0.06, 0.55 - i * 0.06, noteHz(notes[i]), 0.35f, Wave::Triangle, 7.0);
    addNote(clip->samples, 0.24, 0.3, noteHz(96), 0.1f, Wave::Sine, 10.0);
    normalise(*clip, 0.8f);
    return std::move(clip->samples);
}

std::vector<float> ClipSynthesizer::victorySamples() {
    // Three pickup notes and a held major chord: G4 C5 E5, then C5–E5–G5–C6 together.
    auto clip = blank(kVictorySeconds);
    auto& s = clip->samples;
    const int lead[3] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) addNote(s, i * 0.14, 0.16, noteHz(lead[i]), 0.4f, Wave::SoftSquare, 3.0);
    const int chord[4] = {72, 76, 79, 84};
    for (int n : chord) addNote(s, 0.42, 1.45, noteHz(n), 0.22f, Wave::SoftSquare, 1.6);
    addNote(s, 0.42, 1.45, noteHz(48), 0.35f, Wave::Triangle, 1.2);
    normalise(*clip, 0.85f);
    return std::move(clip->samples);
}

} // namespace zumbrel
