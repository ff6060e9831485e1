#include "engine/render/TextCache.h"

#include <map>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/Log.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SoftwareRaster.h"

namespace zumbrel {

namespace {

// Clear gaps shorter than this stay inside a run: a run costs more to start than a few clear
// pixels cost to blend.
constexpr int kRunGap = 8;

// The stretches of each row worth blending: the space around and between glyphs is most of a
// text's box.
std::vector<int> opaqueRuns(const SDL_Surface* s) {
    std::vector<int> runs;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            size_t(y) * size_t(s->pitch));
        int start = -1, end = -1;
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            if (start >= 0 && x - end >= kRunGap) {
                runs.insert(runs.end(), {y, start, end});
                start = -1;
            }
            if (start < 0) start = x;
            end = x + 1;
        }
        if (start >= 0) runs.insert(runs.end(), {y, start, end});
    }
    return runs;
}

// Entries nobody drew for this many frames are dropped; a text that changes every frame (a
// countdown) thus keeps a short tail of old textures rather than growing without bound.
constexpr int64_t kKeepFrames = 90;
constexpr size_t kMaxEntries = 1024;

struct FontLibrary {
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    bool initFailed = false;
    bool missingLogged[2] = {false, false};

    ~FontLibrary() {
        // Fonts outlive renderers; TTF may already be shut down by then, so only close while up.
        if (TTF_WasInit())
            for (auto& [key, font] : fonts)
                if (font) TTF_CloseFont(font);
    }

    TTF_Font* get(int px, bool bold) {
        auto key = std::make_pair(px, bold);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        if (!TTF_WasInit() && !initFailed && TTF_Init() != 0) {
            initFailed = true;
            Log::debug(std::string("Text: SDL_ttf cannot start: ") + TTF_GetError());
        }
        TTF_Font* font = nullptr;
        if (!initFailed) {
            const std::string path = TextCache::fontPath(bold);
            font = TTF_OpenFont(path.c_str(), px);
            if (!font && !missingLogged[bold]) {
                missingLogged[bold] = true;
                Log::debug("Text: cannot open font " + path + " (" + TTF_GetError() + "); texts are not drawn");
            }
        }
        fonts[key] = font; // a failure is remembered too, so it is not retried every frame
        return font;
    }
};

FontLibrary& fontLibrary() {
    static FontLibrary library;
    return library;
}

} // namespace

std::string TextCache::fontPath(bool bold) {
    return std::string(ZUMBREL_FONT_DIR) + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

bool TextCache::fontsAvailable() { return fontLibrary().get(24, false) != nullptr; }

TextCache::TextCache(SDL_Renderer* renderer)
    : renderer_(renderer), keepRasters_(SoftwareRaster::supports(OffscreenTarget::surfaceOf(renderer))) {}

TextCache::~TextCache() {
    for (auto& [key, slot] : entries_) release(slot.entry);
}

void TextCache::release(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.raster) SDL_FreeSurface(e.raster);
    e.texture = nullptr;
    e.raster = nullptr;
}

bool TextCache::measure(const std::string& utf8, int px, bool bold, int& w, int& h) {
    TTF_Font* font = fontLibrary().get(px, bold);
    if (!font || utf8.empty()) return false;
    // A cached unwrapped entry already knows its size; measuring is the slower path.
    auto it = entries_.find(std::to_string(px) + (bold ? "b" : "r") + "0c" + utf8);
    if (it != entries_.end()) {
        w = it->second.entry.width;
        h = it->second.entry.height;
        return true;
    }
    return TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0;
}

const TextCache::Entry* TextCache::get(const std::string& utf8, int px, bool bold, int wrapPx, int align) {
    if (utf8.empty() || !renderer_) return nullptr;
    if (wrapPx <= 0) align = 1; // alignment only matters between wrapped lines
    const char alignCode = "lcr"[align < 0 || align > 2 ? 1 : align];
    std::string key = std::to_string(px) + (bold ? "b" : "r") + std::to_string(wrapPx) + alignCode + utf8;
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.entry.texture ? &it->second.entry : nullptr;
    }
    TTF_Font* font = fontLibrary().get(px, bold);
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (wrapPx > 0) {
        TTF_SetFontWrappedAlign(font, align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                                 : (align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER));
        surface = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, Uint32(wrapPx));
    } else {
        surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
    }
    Slot slot;
    slot.lastUsed = frame_;
    if (!surface) {
        Log::debug(std::string("Text: cannot rasterise \"") + utf8 + "\": " + TTF_GetError());
    } else {
        slot.entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        slot.entry.width = surface->w;
        slot.entry.height = surface->h;
        if (slot.entry.texture) SDL_SetTextureBlendMode(slot.entry.texture, SDL_BLENDMODE_BLEND);
        // Our own blend matches SDL's for an ARGB8888 texture over an ARGB8888 target only, so
        // the raster is kept only when the texture took the surface's format unchanged.
        Uint32 textureFormat = 0;
        if (keepRasters_ && slot.entry.texture && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
            SDL_QueryTexture(slot.entry.texture, &textureFormat, nullptr, nullptr, nullptr) == 0 &&
            textureFormat == SDL_PIXELFORMAT_ARGB8888) {
            slot.entry.runs = opaqueRuns(surface);
            slot.entry.raster = surface;
        } else {
            SDL_FreeSurface(surface);
        }
        ++rasterisedThisFrame_;
    }
    auto [pos, inserted] = entries_.emplace(std::move(key), std::move(slot));
    (void)inserted;
    return pos->second.entry.texture ? &pos->second.entry : nullptr;
}

void TextCache::endFrame() {
    rasterisedLastFrame_ = rasterisedThisFrame_;
    rasterisedThisFrame_ = 0;
    ++frame_;
    if (frame_ % 30 != 0 && entries_.size() < kMaxEntries) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const bool stale = frame_ - it->second.lastUsed > kKeepFrames ||
                           (entries_.size() >= kMaxEntries && it->second.lastUsed < frame_ - 1);
        if (stale) {
            release(it->second.entry);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace zumbrel
