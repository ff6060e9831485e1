#pragma once
// The game's sounds, written as code: a light looping tune for the background, a two-note coin
// chime, a rising item arpeggio, a short victory fanfare, and the effects of play (the flick's
// whoosh, hits, kills, breaking pieces, the win jingle and the loss). Each is built from a few simple
// voices (sine, triangle, soft square) shaped by attack/decay envelopes, so they stay pleasant
// at low volume and cost nothing to ship.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace zumbrel {

class ClipSynthesizer {
public:
    enum class Wave { Sine, Triangle, SoftSquare };

    // The clip names the game asks for: "music", "coin", "item", "victory", "swing", "hit",
    // "kill", "break", "win", "lose".
    static std::vector<std::string> names();
    // Null for an unknown name (logged). The clip knows its length at once; its samples are
    // written the first time something reads them, so the silent device never pays for them.
    static AudioClipPtr make(const std::string& name);

    static AudioClipPtr music();
    static AudioClipPtr coin();
    static AudioClipPtr item();
    static AudioClipPtr victory();
    static AudioClipPtr swing();
    static AudioClipPtr hit();
    static AudioClipPtr kill();
    static AudioClipPtr breakEffect();
    static AudioClipPtr win();
    static AudioClipPtr lose();

    // MIDI note number → frequency (69 = A4 = 440 Hz).
    static double noteHz(int midi);
    // Adds one note into `out` starting at `startSeconds`: a quick attack, then an exponential
    // decay over `seconds` with a short fade at the end so nothing clicks.
    static void addNote(std::vector<float>& out, double startSeconds, double seconds, double hz,
                        float gain, Wave wave, double decayPerSecond);

private:
    static std::vector<float> musicSamples();
    static std::vector<float> coinSamples();
    static std::vector<float> itemSamples();
    static std::vector<float> victorySamples();
    static std::vector<float> swingSamples();
    static std::vector<float> hitSamples();
    static std::vector<float> killSamples();
    static std::vector<float> breakSamples();
    static std::vector<float> winSamples();
    static std::vector<float> loseSamples();
    // A clip of known length whose samples `write` makes when first read.
    static AudioClipPtr lazy(const std::string& name, double seconds, std::vector<float> (*write)());
};

} // namespace zumbrel
