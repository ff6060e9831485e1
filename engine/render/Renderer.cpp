/*
 * Draws a scene in two steps: screen-space roots are laid out for the viewport, then paint() draws
 * the world through the main camera and the laid-out items over it. With skipUnchangedFrames set,
 * render() runs paint() twice: first into a fingerprint, then into the target only if the
 * fingerprint changed. drawScene() and screenshot() share that paint path but leave the
 * fingerprint state alone, so they don't affect which window frames are skipped.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <optional>

#include <SDL.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Drawable.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Painter.h"
#include "engine/render/TextCache.h"

namespace zumbrel {

namespace {

struct WorldItem {
    Drawable* drawable;
    float z;
    Affine2 toWorld;
};

// Walks depth first. An inactive object or a screen-space root cuts off its whole subtree, while a
// disabled drawable is passed over and the children are still visited. The transform is worked out
// at the first active drawable and shared by the object's others.
void collectWorld(GameObject& obj, std::vector<WorldItem>& out) {
    if (!obj.activeSelf()) return;
    if (obj.getComponent<ScreenSpaceRoot>()) return; // the screen pass draws everything under a root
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

// Converts a bottom-left-origin rectangle to SDL's y-down one, rounding the size up to whole
// pixels. With h = 720, a rectangle at y = 20, 50 high and 100.5 wide gets y = 720 - 70 = 650,
// height 50 and width 101.
SDL_Rect sdlClip(const Rect& screen, int h) {
    return SDL_Rect{int(screen.x), int(float(h) - screen.yMax()), int(screen.w + 0.999f), int(screen.h + 0.999f)};
}

} // namespace

Renderer::Renderer(SDL_Renderer* target, int width, int height)
    : target_(target), width_(width), height_(height), texts_(std::make_unique<TextCache>(target)) {}

Renderer::~Renderer() = default;

void Renderer::resize(int w, int h) {
    if (w <= 0 || h <= 0) {
        Log::debug("Renderer: ignoring resize to " + std::to_string(w) + "x" + std::to_string(h));
        return;
    }
    width_ = w;
    height_ = h;
}

void Renderer::setTarget(SDL_Renderer* target) {
    if (target == target_) return;
    // The cached textures belong to the old target: they go before it does.
    texts_ = std::make_unique<TextCache>(target);
    target_ = target;
    // The new target holds no picture yet, so an equal fingerprint must not skip its first frame.
    havePrint_ = false;
}

int Renderer::textsRasterisedLastFrame() const { return texts_->rasterisedLastFrame(); }

ScreenItems Renderer::layOut(const Scene& scene, const Viewport& viewport) {
    ScreenItems items;
    for (ScreenSpaceRoot* root : ScreenSpaceRoot::roots(scene)) root->layOut(viewport, items);
    return items;
}

void Renderer::render(Scene& scene) {
    // Cleared first so that each early return below reports an undrawn frame.
    drawn_ = false;
    if (!target_) return;
    const Viewport vp = viewport();
    if (vp.empty()) return;
    const ScreenItems screen = layOut(scene, vp);
    if (skipUnchangedFrames) {
        // Working out what would be drawn costs a fraction of drawing it in software.
        FrameFingerprint print;
        // The size is hashed too, so a resize alone counts as a change.
        print.add(width_);
        print.add(height_);
        paint(scene, screen, vp, nullptr, &print, *texts_);
        if (havePrint_ && print.value() == lastPrint_) return;
        lastPrint_ = print.value();
        havePrint_ = true;
    }
    paint(scene, screen, vp, target_, nullptr, *texts_);
    drawn_ = true;
}

void Renderer::drawScene(Scene& scene, SDL_Renderer* into, TextCache& texts, int w, int h) {
    const Viewport vp{w, h};
    if (!into || vp.empty()) return;
    paint(scene, layOut(scene, vp), vp, into, nullptr, texts);
}

void Renderer::paint(const Scene& scene, const ScreenItems& screen, const Viewport& vp, SDL_Renderer* into,
                     FrameFingerprint* print, TextCache& texts) const {
    const int w = vp.width, h = vp.height;
    const Camera* cam = Camera::main(&scene);
    const Color bg = cam ? cam->backgroundColor : clearColor;
    if (into) {
        SDL_RenderSetClipRect(into, nullptr);
        SDL_SetRenderDrawColor(into, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(into);
    } else {
        // The background reaches no painter call, so it is added by hand; otherwise a change of
        // colour alone would be skipped.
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
            const float ppu = cam->pixelsPerUnit(vp);
            const Vec3 camPos = cam->gameObject()->position();
            // Read right to left: move the camera to the origin, undo its rotation, scale to
            // pixels with y flipped, then shift to the picture's centre. At 800x600, 100 pixels
            // per unit and an unrotated camera at (1, 0), the world point (2, 1) becomes (1, 1),
            // (100, -100) and finally (500, 200).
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

        // The screen-space items, as laid out, in their order.
        const Affine2 flip{1, 0, 0, -1, 0, float(h)};
        bool clipped = false;
        Rect clip;
        for (const ScreenItem& it : screen) {
            // setClip() flushes the batch, so it is called only when the clip really changes;
            // neighbours with the same clip can stay in one batch.
            if (it.clipped != clipped || (it.clipped && !(it.clip == clip))) {
                clipped = it.clipped;
                clip = it.clip;
                const SDL_Rect r = sdlClip(clip, h);
                painter.setClip(clipped ? &r : nullptr);
            }
            DrawContext ctx{painter, flip * it.toScreen, flip * Affine2::scaling({it.scale, it.scale}), true, it.rect,
                            it.scale, Color::white()};
            it.drawable->draw(ctx);
        }
        painter.setClip(nullptr);
    }
    // Runs after the painter is gone, and only for real drawing: the fingerprint pass uses the
    // same cache but doesn't count as a frame.
    if (into) texts.endFrame();
}

bool Renderer::screenshot(Scene& scene, const std::string& pngPath) {
    auto off = OffscreenTarget::create(width_, height_);
    if (!off) {
        Log::debug("Renderer: no off-screen target for the screenshot " + pngPath);
        return false;
    }
    // Declared after the off-screen target, so the cache is destroyed before the renderer it was
    // made for.
    TextCache texts(off->renderer());
    drawScene(scene, off->renderer(), texts, width_, height_);
    const bool ok = off->savePng(pngPath);
    if (!ok) Log::debug("Renderer: the screenshot " + pngPath + " was not saved");
    return ok;
}

} // namespace zumbrel
