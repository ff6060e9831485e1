#pragma once
// An orthographic camera. Its object sits at z = -10 looking toward +z; x/y of the object is
// the centre of the view, and orthographicSize is half the view's height in world units.
// Screen points are pixels with the origin at the bottom left, as Input reports them. Every
// query that depends on the picture's size takes the Viewport it is for; the forms without one
// are for the window (Input::viewport()), as game code asks about the pointer.

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Viewport.h"
#include "engine/render/Color.h"

namespace zumbrel {

class Scene;

class Camera : public Behaviour<Camera> {
public:
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color::hex(0x1b1f3b);

    // A camera object left at z 0 goes to the conventional -10, or it would clip the playfield.
    void awake() override;

    // Width over height of the picture.
    float aspect(const Viewport& viewport) const { return viewport.aspect(); }
    // World height and width of the view.
    float viewHeight() const { return orthographicSize * 2.0f; }
    float viewWidth(const Viewport& viewport) const { return viewHeight() * aspect(viewport); }

    Vec2 screenToWorld(Vec2 screenPx, const Viewport& viewport) const;
    Vec2 worldToScreen(Vec3 world, const Viewport& viewport) const;
    // (0,0) = bottom left of the view, (1,1) = top right.
    Vec2 viewportToWorld(Vec2 viewport01, const Viewport& viewport) const;
    Vec2 worldToViewport(Vec3 world, const Viewport& viewport) const;
    // Picture pixels per world unit.
    float pixelsPerUnit(const Viewport& viewport) const;

    // The same for the window.
    float aspect() const { return aspect(Input::viewport()); }
    float viewWidth() const { return viewWidth(Input::viewport()); }
    Vec2 screenToWorld(Vec2 screenPx) const { return screenToWorld(screenPx, Input::viewport()); }
    Vec2 worldToScreen(Vec3 world) const { return worldToScreen(world, Input::viewport()); }
    Vec2 viewportToWorld(Vec2 viewport01) const { return viewportToWorld(viewport01, Input::viewport()); }
    Vec2 worldToViewport(Vec3 world) const { return worldToViewport(world, Input::viewport()); }
    float pixelsPerUnit() const { return pixelsPerUnit(Input::viewport()); }

    // The camera tagged "MainCamera", else the first enabled camera, in the given scene or the
    // current one. Null when there is none.
    static Camera* main(const Scene* scene = nullptr);

private:
    Vec2 centre() const;
    float turn() const;
};

} // namespace zumbrel
