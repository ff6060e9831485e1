/*
 * Builds the basic parts of world objects: placed children, shape sprites and particle bursts that
 * remove themselves.
 */
#include "game/content/ContentKit.h"

#include "engine/Scene.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/DestroyAfter.h"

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
    // The second colour is set only for a real gradient, so a flat sprite keeps the renderer's own
    // default for it.
    if (!(bottom == top)) s->setColor("_Color2", top);
    return s;
}

void configureBurst(GameObject* t, std::vector<Color> colors, int count, float speed, float size, Shape shape,
                    float life) {
    auto* p = t->addComponent<ParticleBurst>();
    p->colors = std::move(colors);
    p->count = count;
    p->speed = speed;
    p->size = size;
    p->endSize = size * 0.2f;
    p->shape = shape;
    p->lifetime = life;
    p->playOnEnable = true;
    // The object outlives the particle lifetime by 60%: with a life of 0.55 it is removed after
    // 0.88 seconds.
    t->addComponent<DestroyAfter>()->seconds = life * 1.6f;
}

} // namespace zumbrel::ContentKit
