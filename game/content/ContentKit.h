#pragma once
// The small builders every part of the scene set-up shares for world objects: a placed child,
// a shape sprite with an optional two-colour gradient, and the turn of the area templates.

#include <string>

#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Shape.h"

namespace zumbrel {

class GameObject;
class Scene;
class SpriteRenderer;

namespace ContentKit {

// A child of `parent` (a template's child when the parent is a template) at a local position.
GameObject* child(Scene& scene, GameObject* parent, const std::string& name, Vec3 local);
// A shape of `size` coloured bottom → top (one flat colour when both are the same).
SpriteRenderer* sprite(GameObject* obj, Shape shape, Vec2 size, Color bottom, Color top);
inline SpriteRenderer* sprite(GameObject* obj, Shape shape, Vec2 size, Color color) {
    return sprite(obj, shape, size, color, color);
}
// Area templates are stored turned by 90 degrees (the layout turns every placed area by 90
// more), so an upright offset (x, y) is written (y, −x) in them.
inline Vec3 upright(float x, float y, float z = 0) { return {y, -x, z}; }

} // namespace ContentKit
} // namespace zumbrel
