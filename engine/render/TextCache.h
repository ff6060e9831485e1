#pragma once
// Rasterised texts for one SDL renderer. A text is rasterised once in white at its pixel size
// and tinted at draw time, so colour changes and fades cost nothing; entries nobody drew for a
// while are dropped. Fonts are opened once per (size, weight) for the whole process. A missing
// font file is a log line and no text.

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace zumbrel {

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;  // pixels
        int height = 0;
        // For a renderer over one of our own surfaces, which blends upright texts itself:
        // the white raster (ARGB8888, as the texture holds it) and, row by row, the runs of
        // it that are not wholly clear, as (row, first column, end column) triples.
        SDL_Surface* raster = nullptr;
        std::vector<int> runs;
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null for an empty text or when no font can be had. wrapPx > 0 breaks lines at that
    // width; align 0/1/2 = left/centre/right for wrapped lines.
    const Entry* get(const std::string& utf8, int px, bool bold, int wrapPx = 0, int align = 1);
    // Width and height in pixels of one unwrapped line, without rasterising it.
    bool measure(const std::string& utf8, int px, bool bold, int& w, int& h);

    // Marks a frame boundary: counts and evicts.
    void endFrame();
    int rasterisedThisFrame() const { return rasterisedThisFrame_; }
    int rasterisedLastFrame() const { return rasterisedLastFrame_; }
    size_t size() const { return entries_.size(); }

    static std::string fontPath(bool bold);
    static bool fontsAvailable();

private:
    struct Slot {
        Entry entry;
        int64_t lastUsed = 0;
    };
    static void release(Entry& e);

    SDL_Renderer* renderer_;
    bool keepRasters_; // drawing into one of our own surfaces
    std::unordered_map<std::string, Slot> entries_;
    int64_t frame_ = 0;
    int rasterisedThisFrame_ = 0;
    int rasterisedLastFrame_ = 0;
};

} // namespace zumbrel
