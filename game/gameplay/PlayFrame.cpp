/*
 * Lowers a set of camera markers by the height of a HUD band, converted from canvas units to world
 * units. The markers' original heights are kept, and each placement starts from them, so repeated
 * calls to apply() do not add up.
 */
#include "game/gameplay/PlayFrame.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace zumbrel {

void PlayFrame::setTopMarkers(const std::vector<GameObject*>& markers) {
    markers_.clear();
    baseY_.clear();
    for (GameObject* m : markers) {
        if (!m) continue;
        markers_.emplace_back(m);
        // Pushed together with the marker so both lists share an index; the height read here must
        // not already include a drop.
        baseY_.push_back(m->localPosition().y);
    }
    apply();
}

void PlayFrame::update() {
    if (Input::screenWidth() != screenW_ || Input::screenHeight() != screenH_) apply();
}

float PlayFrame::bandWorldHeight() const {
    const Camera* cam = gameObject()->getComponent<Camera>();
    const Canvas* c = canvas.get();
    const int h = Input::screenHeight();
    if (!cam || !c || h <= 0 || bandHeight <= 0) return 0.0f;
    const float bandPixels = bandHeight * c->scaleFactor();
    // A band of 200 units at scale 1.5 is 300 pixels; with a view 16 units high on a 2400-pixel
    // screen that makes 16 * 300 / 2400 = 2 world units.
    return cam->viewHeight() * bandPixels / static_cast<float>(h);
}

void PlayFrame::apply() {
    screenW_ = Input::screenWidth();
    screenH_ = Input::screenHeight();
    const float drop = bandWorldHeight();
    for (size_t i = 0; i < markers_.size(); ++i) {
        GameObject* m = markers_[i].get();
        if (!m) continue;
        const Vec3 p = m->localPosition();
        m->setLocalPosition({p.x, baseY_[i] - drop, p.z});
    }
}

} // namespace zumbrel
