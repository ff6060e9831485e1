#include "game/content/ContentKit.h"

#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"

namespace zumbrel::ContentKit {

GameObject* child(Scene& scene, GameObject* parent, const std::string& name, Vec3 local) {
    GameObject* o = scene.createObject(name, parent);
    o->setLocalPosition(local);
    return o;
}

SpriteRenderer* sprite(GameObject* obj, Shape shape, Vec2 size, Color bottom, Color top) {
    auto* s = obj->addComponent<SpriteRenderer>();
    s->shape = shape;
    s->size = size;
    s->color = bottom;
    if (!(bottom == top)) s->setColor("_Color2", top);
    return s;
}

} // namespace zumbrel::ContentKit
