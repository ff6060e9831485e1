#include "engine/render/TextCache.h"

#include <map>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/Log.h"

namespace zumbrel {

namespace {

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

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextCache::~TextCache() {
    for (auto& [key, slot] : entries_)
        if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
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
        SDL_FreeSurface(surface);
        if (slot.entry.texture) SDL_SetTextureBlendMode(slot.entry.texture, SDL_BLENDMODE_BLEND);
        ++rasterisedThisFrame_;
    }
    auto [pos, inserted] = entries_.emplace(std::move(key), slot);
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
            if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace zumbrel
