#pragma once
// The UI's share of input. At the start of each frame (after Input is sampled) it hit-tests
// the pointer against the shown UI: a press on a button remembers it, a release on the same
// button clicks it. Only the top-most hit counts: a shown, interactable button, or an image
// marked as a raycast target that hides what lies under it. A press or click on the UI
// consumes the pointer, so game code that flicks the ball asks consumedThisFrame() or
// pointerOverUI() first. It also focuses input fields and drags or wheels scroll views.
// Hit-testing places objects with UILayout for the window's viewport, from what the last
// layout step left (slider fills, list rows), so a tap lands on what the frame showed.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"

namespace zumbrel {

class UISystem : public SceneSystem {
public:
    void beginFrame(Scene& scene) override;

    // The top-most shown interactable button under a screen point (pixels, origin bottom
    // left), or null when there is none or something blocking covers it.
    static Button* buttonAt(Scene& scene, Vec2 screen);
    // The top-most shown UI element that takes the pointer (a button, a raycast-target image,
    // an input field, a scroll view) under the point, or null.
    static Component* hitAt(Scene& scene, Vec2 screen);

    // The pointer was over a UI element that takes it when it last went down or up.
    static bool pointerOverUI() { return overUI_; }
    // The pointer's press, hold or release this frame belongs to the UI.
    static bool consumedThisFrame() { return consumed_; }
    // Mouse-wheel steps (positive = scroll up), applied at the next beginFrame under the pointer.
    static void queueWheel(float steps) { wheel_ += steps; }
    static void reset();

    // Clicks delivered so far (for the driver and tests).
    int clickCount() const { return clicks_; }

private:
    void pressOn(Component* hit, Vec2 at);
    void dragTo(Vec2 at);
    void releaseAt(Scene& scene, Vec2 at);
    float canvasScaleAt(Component* c) const;

    Ref<Button> pressedButton_;
    Ref<Component> dragged_;   // the scroll view being dragged
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    bool dragging_ = false;
    bool pressOnUI_ = false;
    int clicks_ = 0;

    static inline bool overUI_ = false;
    static inline bool consumed_ = false;
    static inline float wheel_ = 0;
};

} // namespace zumbrel
