#pragma once
// Keeps play out from under the HUD. The in-level overlay takes a band along the top of the
// screen; this component, on the camera, lowers the view's top markers (the one the camera
// stops at when an area is still locked, and the one the ball is kept under) to the band's lower
// edge, so an area's enemies and the ball stay in the part of the screen nothing covers. The
// band's height is in canvas units, so its share of the screen, and so the markers' place,
// follows the screen's shape; it is worked out again whenever the screen size changes.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zumbrel {

class Camera;
class Canvas;
class GameObject;

class PlayFrame : public Behaviour<PlayFrame> {
public:
    // Height of the HUD band in canvas units.
    float bandHeight = 0;
    // The canvas the band is laid out on (its scaling decides the band's size in pixels).
    Ref<Canvas> canvas;

    // Markers that hang from the view's top edge (children of the camera): from now on they keep
    // their distance from it below the band instead.
    void setTopMarkers(const std::vector<GameObject*>& markers);
    void update() override;

    // The band's height in world units for the current screen, or 0 when there is no camera or
    // canvas to work it out from.
    float bandWorldHeight() const;
    // Places the markers for the current screen at once.
    void apply();

private:
    std::vector<Ref<GameObject>> markers_;
    std::vector<float> baseY_;
    int screenW_ = -1, screenH_ = -1;
};

} // namespace zumbrel
