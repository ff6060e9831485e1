#include "engine/render/Renderer.h"

#include <algorithm>
#include <optional>

#include <SDL.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Drawable.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Painter.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UILayout.h"

namespace zumbrel {

namespace {

struct WorldItem {
    Drawable* drawable;
    float z;
    Affine2 toWorld;
};

void collectWorld(GameObject& obj, std::vector<WorldItem>& out) {
    if (!obj.activeSelf()) return;
    if (obj.getComponent<Canvas>()) return; // the UI pass draws everything under a canvas
    bool placed = false;
    Affine2 toWorld;
    float z = 0;
    for (const auto& c : obj.components()) {
        auto* d = dynamic_cast<Drawable*>(c.get());
        if (!d || !d->isActiveAndEnabled()) continue;
        if (!placed) {
            const Vec3 p = obj.position();
            const Vec3 s = obj.lossyScale();
            toWorld = Affine2::trs(p.xy(), obj.rotation(), {s.x, s.y});
            z = p.z;
            placed = true;
        }
        out.push_back({d, z, toWorld});
    }
    for (const auto& ch : obj.children()) collectWorld(*ch, out);
}

SDL_Rect sdlClip(const Rect& screen, int h) {
    return SDL_Rect{int(screen.x), int(float(h) - screen.yMax()), int(screen.w + 0.999f), int(screen.h + 0.999f)};
}

} // namespace

Renderer::Renderer(SDL_Renderer* target, int width, int height)
    : target_(target), width_(width), height_(height), texts_(std::make_unique<TextCache>(target)) {
    Input::setScreenSize(width, height);
}

Renderer::~Renderer() = default;

void Renderer::resize(int w, int h) {
    if (w <= 0 || h <= 0) {
        Log::debug("Renderer: ignoring resize to " + std::to_string(w) + "x" + std::to_string(h));
        return;
    }
    width_ = w;
    height_ = h;
    Input::setScreenSize(w, h);
}

int Renderer::textsRasterisedLastFrame() const { return texts_->rasterisedLastFrame(); }

void Renderer::render(Scene& scene) {
    drawn_ = false;
    if (!target_) return;
    if (skipUnchangedFrames && width_ > 0 && height_ > 0) {
        // Working out what would be drawn costs a fraction of drawing it in software.
        FrameFingerprint print;
        print.add(width_);
        print.add(height_);
        paint(scene, nullptr, &print, *texts_, width_, height_);
        if (havePrint_ && print.value() == lastPrint_) return;
        lastPrint_ = print.value();
        havePrint_ = true;
    }
    drawScene(scene, target_, *texts_, width_, height_);
    drawn_ = true;
}

void Renderer::drawScene(Scene& scene, SDL_Renderer* into, TextCache& texts, int w, int h) {
    if (!into || w <= 0 || h <= 0) return;
    paint(scene, into, nullptr, texts, w, h);
}

void Renderer::paint(Scene& scene, SDL_Renderer* into, FrameFingerprint* print, TextCache& texts, int w, int h) {
    // Cameras and canvases read the screen size; draw at the size asked for, then put it back.
    const int savedW = Input::screenWidth(), savedH = Input::screenHeight();
    Input::setScreenSize(w, h);
    const Camera* cam = Camera::main(&scene);
    const Color bg = cam ? cam->backgroundColor : clearColor;
    if (into) {
        SDL_RenderSetClipRect(into, nullptr);
        SDL_SetRenderDrawColor(into, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(into);
    } else {
        print->add(bg);
    }
    {
        std::optional<Painter> drawing, printing;
        if (into) drawing.emplace(into, texts, w, h);
        else printing.emplace(*print, texts, w, h);
        Painter& painter = into ? *drawing : *printing;
        if (cam) {
            std::vector<WorldItem> items;
            for (const auto& root : scene.roots()) collectWorld(*root, items);
            // Far to near: a higher z is drawn first, so a lower z ends up on top.
            std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
                if (a.z != b.z) return a.z > b.z;
                if (a.drawable->sortingOrder != b.drawable->sortingOrder)
                    return a.drawable->sortingOrder < b.drawable->sortingOrder;
                return a.drawable->creationSerial() < b.drawable->creationSerial();
            });
            const float ppu = cam->pixelsPerUnit();
            const Vec3 camPos = cam->gameObject()->position();
            const Affine2 view = Affine2::translation({float(w) * 0.5f, float(h) * 0.5f}) *
                                 Affine2::scaling({ppu, -ppu}) * Affine2::rotation(-cam->gameObject()->rotation()) *
                                 Affine2::translation({-camPos.x, -camPos.y});
            const float nearZ = camPos.z + cam->nearClipPlane, farZ = camPos.z + cam->farClipPlane;
            for (const WorldItem& it : items) {
                if (it.z < nearZ || it.z > farZ) continue; // behind the camera or past its reach
                DrawContext ctx{painter, view * it.toWorld, view, false, {}, ppu, Color::white()};
                it.drawable->draw(ctx);
            }
        }

        // The UI, canvas by canvas, in hierarchy order.
        const Affine2 flip{1, 0, 0, -1, 0, float(h)};
        bool clipped = false;
        Rect clip;
        UILayout::walk(scene, [&](const UILayout::Node& n) {
            GameObject* obj = n.object;
            if (Slider* s = obj->getComponent<Slider>(); s && s->isActiveAndEnabled()) s->applyFill();
            if (ScrollView* sv = obj->getComponent<ScrollView>(); sv && sv->isActiveAndEnabled() && sv->autoLayout)
                sv->rebuildLayout();
            if (n.clipped != clipped || (n.clipped && !(n.clip == clip))) {
                clipped = n.clipped;
                clip = n.clip;
                const SDL_Rect r = sdlClip(clip, h);
                painter.setClip(clipped ? &r : nullptr);
            }
            for (const auto& c : obj->components()) {
                auto* d = dynamic_cast<Drawable*>(c.get());
                if (!d || !d->isActiveAndEnabled()) continue;
                DrawContext ctx{painter, flip * n.toScreen, flip * Affine2::scaling({n.canvasScale, n.canvasScale}), true,
                                n.rect, n.canvasScale, Color::white()};
                d->draw(ctx);
            }
        });
        painter.setClip(nullptr);
    }
    if (into) texts.endFrame();
    Input::setScreenSize(savedW, savedH);
}

bool Renderer::screenshot(Scene& scene, const std::string& pngPath) {
    auto off = OffscreenTarget::create(width_, height_);
    if (!off) {
        Log::debug("Renderer: no off-screen target for the screenshot " + pngPath);
        return false;
    }
    TextCache texts(off->renderer());
    drawScene(scene, off->renderer(), texts, width_, height_);
    const bool ok = off->savePng(pngPath);
    if (!ok) Log::debug("Renderer: the screenshot " + pngPath + " was not saved");
    return ok;
}

} // namespace zumbrel
