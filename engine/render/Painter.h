#pragma once
// Turns shapes and texts into SDL draw calls. Untextured triangles are batched and sent with
// one SDL_RenderGeometry call; a text (a texture) flushes the batch first so the draw order
// stays exactly the order of the calls. Edges get a one-pixel fade to transparent, which
// reads as anti-aliasing even on the software renderer. On our own off-screen surfaces convex
// shapes skip the triangles and are filled there and then, after whatever is still queued.

#include <memory>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <SDL.h>

#include "engine/render/Affine2.h"
#include "engine/render/Color.h"
#include "engine/render/ShapeDesc.h"
#include "engine/render/TextAlign.h"
#include "engine/render/TextCache.h"
#include "engine/render/Rect.h"

namespace zumbrel {

class SoftwareRaster;

struct TextStyle {
    float fontSize = 56;  // local units
    bool bold = false;
    Color color = Color::white();
    bool wrap = true;
    bool shrinkToFit = false;
    Color outlineColor = Color::clear();
    float outlineWidth = 0;  // local units
    Color shadowColor = Color::clear();
    Vec2 shadowOffset;       // local units
};

// A running hash of what a frame would draw (FNV-1a over every call's inputs). Two frames with
// the same fingerprint look the same, so a window can keep the picture it has.
class FrameFingerprint {
public:
    template <typename T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        addBytes(&value, sizeof(T));
    }
    void add(const std::string& s) {
        add(s.size());
        addBytes(s.data(), s.size());
    }
    void addBytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ull;
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

class Painter {
public:
    Painter(SDL_Renderer* target, TextCache& texts, int width, int height);
    // Draws nothing: every call only goes into `print`.
    Painter(FrameFingerprint& print, TextCache& texts, int width, int height);
    ~Painter();

    // Fills a shape given in local units mapped by `toPixels`; skipped when wholly off target.
    void fill(const ShapeDesc& shape, const Affine2& toPixels);
    // A polyline ribbon: points in pixels, each with its own half width and colour.
    void ribbon(const std::vector<Vec2>& points, const std::vector<float>& halfWidths,
                const std::vector<Color>& colors);
    // A text laid out in `rect` (local units) by `align`; `rect` of zero size anchors the text
    // at that point instead.
    void text(const std::string& utf8, const TextStyle& style, TextAlign align, const Rect& rect,
              const Affine2& toPixels);

    // Clipping in target pixels (y down); null = none. Flushes first.
    void setClip(const SDL_Rect* clip);
    void flush();

    int width() const { return width_; }
    int height() const { return height_; }
    TextCache& texts() { return texts_; }
    int drawCalls() const { return drawCalls_; }

private:
    int vertex(Vec2 p, Color c);
    void triangle(int a, int b, int c);
    void fan(const std::vector<Vec2>& loop, Vec2 centre, const Affine2& toPixels, const ShapeDesc& s,
             Color flat, bool useGradient, float feather);
    void ring(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, const Affine2& toPixels,
              const ShapeDesc& s, Color flat, bool useGradient);
    void texturedQuad(const TextCache::Entry& text, const Vec2 corners[4], Color color);
    bool offTarget(const Rect& local, const Affine2& toPixels, float margin) const;

    void note(const ShapeDesc& s, const Affine2& m);

    SDL_Renderer* target_;
    FrameFingerprint* print_ = nullptr;
    TextCache& texts_;
    std::unique_ptr<SoftwareRaster> raster_; // set when drawing into one of our own surfaces
    int width_;
    int height_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> scratch_;
    std::vector<Vec2> scratch2_;
    int drawCalls_ = 0;
};

} // namespace zumbrel
