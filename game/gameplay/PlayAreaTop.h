#pragma once
// A marker on the camera that keeps to the lower edge of the in-level HUD band, whatever the
// screen's shape: the band is laid out in canvas units at the top of the screen, so its height
// in world units changes with the screen. The ball is held below one such marker and enemies
// wake and fire only below another, so nothing that can hurt the ball hides under the HUD.
// The marker never climbs above where the scene put it (on a screen whose band is short, the
// scene's own height stands).

#include "engine/Component.h"

namespace zumbrel {

class Canvas;

class PlayAreaTop : public Behaviour<PlayAreaTop> {
public:
    // The canvas the HUD is laid out on (its scale turns canvas units into pixels).
    Ref<Canvas> canvas;
    // Height of the HUD band from the screen's top edge, in canvas units.
    float bandHeight = 0;
    // World units kept clear between the band's edge and the marker.
    float below = 0;

    void awake() override;
    void update() override;
    // Moves the marker for the window's current shape (also run every frame).
    void place();

private:
    float sceneLocalY_ = 0;
};

} // namespace zumbrel
