#pragma once
// The small builders every part of the scene set-up shares for world objects: a placed child,
// a shape sprite with an optional two-colour gradient, the turn of the area templates, and the
// managers on the hub's object.

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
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
// Every hit, injury, break and sparkle is a burst of particles on `t` that plays when shown and
// removes its object after it has faded.
void configureBurst(GameObject* t, std::vector<Color> colors, int count, float speed, float size, Shape shape,
                    float life);
// Area templates are stored turned by 90 degrees (the layout turns every placed area by 90
// more), so an upright offset (x, y) is written (y, −x) in them.
inline Vec3 upright(float x, float y, float z = 0) { return {y, -x, z}; }

// A manager on the hub's object. The screens are built before the hub collects its managers
// when it starts, so the set-up reads them here; a missing one throws MissingReference, as a
// hub Ref does at `->`, and the scene fails to build with the manager's name instead of
// quietly leaving its screens unwired.
template <typename T>
T& manager(GameObject* hubObj) {
    T* m = hubObj ? hubObj->getComponent<T>() : nullptr;
    if (!m) throw MissingReference(std::string("the scene set-up misses a manager: ") + typeid(T).name());
    return *m;
}

} // namespace ContentKit
} // namespace zumbrel
