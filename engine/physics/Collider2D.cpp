/*
 * Puts a collider into the Box2D world as fixtures and answers geometric questions from them.
 * attach() finds a body to sit on, either that of a Rigidbody2D on the object or above it or a
 * static one made for this collider, and detach() takes the fixtures off again. The state of that
 * connection is in link_, and a non-null link_.body is what counts as attached. Queries sync the
 * bodies first, so they see objects moved since the last physics step.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"

namespace zumbrel {
namespace {

Vec2 toVec2(b2Vec2 v) { return {v.x, v.y}; }

Bounds2D toBounds(const b2AABB& a) { return {toVec2(a.lowerBound), toVec2(a.upperBound)}; }

bool overlaps(const b2Fixture* a, const b2Fixture* b) {
    const b2Shape* sa = a->GetShape();
    const b2Shape* sb = b->GetShape();
    const b2Transform& xa = a->GetBody()->GetTransform();
    const b2Transform& xb = b->GetBody()->GetTransform();
    for (int32 i = 0; i < sa->GetChildCount(); ++i)
        for (int32 j = 0; j < sb->GetChildCount(); ++j)
            if (b2TestOverlap(sa, i, sb, j, xa, xb)) return true;
    return false;
}

} // namespace

// --- settings ---

void Collider2D::setIsTrigger(bool trigger) {
    // A rebuild destroys the fixtures and ends their contacts, so setting the same value again
    // must not cause one.
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    shapeChanged();
}

// Changes the live fixtures in place, so contacts survive; Box2D keeps the friction already mixed
// into a contact that exists.
void Collider2D::setFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* f : link_.fixtures) f->SetFriction(friction);
}

void Collider2D::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : link_.fixtures) f->SetRestitution(bounciness);
}

void Collider2D::setDensity(float density) {
    density_ = density;
    if (link_.fixtures.empty()) return;
    for (b2Fixture* f : link_.fixtures) f->SetDensity(density);
    // Box2D does not recompute a body's mass when a density changes. A collider on its own static
    // body has no mass to refresh.
    if (link_.rigidbody) link_.rigidbody->refreshMass();
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider2D::shapeChanged() {
    // A detached collider needs nothing here: attach() reads the current settings when it next
    // runs.
    if (attached()) rebuild();
}

// --- lifecycle ---

void Collider2D::onEnable() { attach(); }
void Collider2D::onDisable() { detach(); }
void Collider2D::onDestroy() { detach(); }

void Collider2D::rebuild() {
    detach();
    if (isActiveAndEnabled()) attach();
}

// The nearest rigidbody wins, starting with the object itself. One that is destroyed or dying is
// passed over, so a rebuild during its teardown cannot put fixtures back on it.
Rigidbody2D* Collider2D::findRigidbody() const {
    for (const GameObject* o = gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && !rb->destroyed() && !rb->link_.dying) return rb;
    return nullptr;
}

void Collider2D::attach() {
    if (attached()) return;
    GameObject* obj = gameObject();
    if (!obj || obj->isTemplate() || !obj->scene()) return;
    PhysicsWorld* world = obj->scene()->system<PhysicsWorld>();
    if (!world) {
        if (!link_.warned) Log::debug(typeName() + " on '" + name() + "': the scene has no PhysicsWorld");
        link_.warned = true;
        return;
    }
    link_.world = world;

    const Vec3 position = obj->position();
    const float rotation = obj->rotation();
    Vec2 framePosition;
    float frameDegrees = 0;
    Rigidbody2D* rb = findRigidbody();
    b2Body* body = rb ? rb->ensureBody() : nullptr;
    if (body) {
        // On an ancestor's body the outline sits where this object sits in that body's frame.
        const GameObject* owner = rb->gameObject();
        if (owner != obj) {
            const Vec3 ownerPos = owner->position();
            const float ownerRot = owner->rotation();
            // Turns the world offset into the owner's frame. With the owner at (2, 0) and the
            // object at (2, 3), both rotated 90 degrees, the offset (0, 3) becomes (3, 0) and
            // frameDegrees is 0.
            framePosition = Vec2(position.x - ownerPos.x, position.y - ownerPos.y).rotated(-ownerRot);
            frameDegrees = rotation - ownerRot;
        }
        link_.rigidbody = rb;
    } else {
        if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(rotation)) {
            Log::debug(typeName() + " on '" + name() + "': the object's pose is not finite");
            // link_.body is still null here, so the collider stays unattached and a later rebuild
            // can try again.
            return;
        }
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(position.x, position.y);
        def.angle = rotation * kDegToRad;
        body = world->world_->CreateBody(&def);
        link_.ownsBody = true;
        // The pose the body was made with: syncStaticCollider() compares against it and leaves the
        // body alone until the object really moves.
        link_.syncedPosition = position.xy();
        link_.syncedRotation = rotation;
        link_.syncedStamp = obj->worldStamp();
        world->addStaticCollider(this);
    }
    link_.body = body;

    const Vec3 scale = obj->lossyScale();
    ShapeBuilder builder(offset_, {scale.x, scale.y}, framePosition, frameDegrees);
    buildShapes(builder);
    if (builder.dropped() > 0)
        Log::debug(typeName() + " on '" + name() + "': " + std::to_string(builder.dropped()) +
                   " degenerate shape piece(s) left out");
    for (const b2Shape* shape : builder.shapes()) {
        b2FixtureDef def;
        def.shape = shape;
        def.density = density_;
        def.friction = friction_;
        def.restitution = bounciness_;
        def.isSensor = trigger_;
        // colliderOf() in PhysicsWorld.cpp reads this back; contacts and world queries find the
        // collider through it.
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        link_.fixtures.push_back(body->CreateFixture(&def));
    }
    world->shapesChanged();
    if (rb) rb->refreshMass();
}

void Collider2D::detach() {
    // onDisable() and onDestroy() may both get here; the second call finds no body and does
    // nothing.
    if (!attached()) return;
    b2Body* body = link_.body;
    // Destroying a fixture ends Box2D's own contacts through the listener, but pairs found by
    // findKinematicContacts() have no Box2D contact, so their touch counts are released here.
    link_.world->forgetKinematicPairs(this);
    for (b2Fixture* f : link_.fixtures) body->DestroyFixture(f);
    link_.fixtures.clear();
    link_.world->shapesChanged();
    if (link_.ownsBody) {
        // Must leave the world's list before the body is freed, since syncStatics() goes through
        // that list and moves each body.
        link_.world->removeStaticCollider(this);
        link_.world->world_->DestroyBody(body);
    } else if (Rigidbody2D* rb = link_.rigidbody; rb && rb->body() == body) {
        rb->refreshMass();
    }
    link_.body = nullptr;
    link_.ownsBody = false;
    link_.rigidbody = nullptr;
}

// --- queries ---

void Collider2D::syncBody() {
    if (!attached()) return;
    if (link_.ownsBody)
        link_.world->syncStaticCollider(*this);
    else if (link_.rigidbody)
        link_.world->syncBody(*link_.rigidbody);
}

Bounds2D Collider2D::bounds() {
    b2AABB box;
    bool any = false;
    auto add = [&](const b2Shape* shape, const b2Transform& xf) {
        // Box2D pads polygons and edges with a skin of b2_polygonRadius; the outline is without.
        const float skin = shape->GetType() == b2Shape::e_circle ? 0.0f : shape->m_radius;
        for (int32 i = 0; i < shape->GetChildCount(); ++i) {
            b2AABB part;
            shape->ComputeAABB(&part, xf, i);
            part.lowerBound += b2Vec2(skin, skin);
            part.upperBound -= b2Vec2(skin, skin);
            // A new b2AABB holds no meaningful values, so the first part is assigned rather than
            // combined.
            if (any) box.Combine(part); else box = part;
            any = true;
        }
    };
    if (attached()) {
        syncBody();
        for (const b2Fixture* f : link_.fixtures) add(f->GetShape(), f->GetBody()->GetTransform());
    } else if (const GameObject* obj = gameObject()) {
        // No fixtures (disabled, hidden): the outline where the object is.
        const Vec3 scale = obj->lossyScale();
        // The object's pose goes in as the frame, so the shapes come out in world coordinates and
        // are measured with an identity transform.
        ShapeBuilder builder(offset_, {scale.x, scale.y}, obj->position().xy(), obj->rotation());
        buildShapes(builder);
        b2Transform identity;
        identity.SetIdentity();
        for (const b2Shape* s : builder.shapes()) add(s, identity);
    }
    if (any) return toBounds(box);
    // With no shapes at all, the result is a zero-size box at the object's position, or at the
    // default Vec2 without an object.
    const Vec2 at = gameObject() ? gameObject()->position().xy() : Vec2{};
    return {at, at};
}

bool Collider2D::isTouching(Collider2D* other) {
    if (!other || other == this || !attached() || !other->attached() || link_.body == other->link_.body) return false;
    syncBody();
    other->syncBody();
    for (const b2Fixture* a : link_.fixtures)
        for (const b2Fixture* b : other->link_.fixtures)
            if (overlaps(a, b)) return true;
    return false;
}

bool Collider2D::isTouchingAnything() {
    if (!attached()) return false;
    // Any body could be the one touching, so all of them are synced, not just this one.
    link_.world->syncTransforms();
    struct Query : b2QueryCallback {
        const b2Fixture* self = nullptr;
        bool found = false;
        bool ReportFixture(b2Fixture* f) override {
            // QueryAABB works on enlarged boxes and yields mere candidates, hence the exact test.
            // Returning true continues the search and false ends it.
            if (f->GetBody() == self->GetBody() || !overlaps(self, f)) return true;
            found = true;
            return false;
        }
    } query;
    for (const b2Fixture* f : link_.fixtures) {
        query.self = f;
        const b2Shape* shape = f->GetShape();
        for (int32 i = 0; i < shape->GetChildCount() && !query.found; ++i) {
            b2AABB box;
            shape->ComputeAABB(&box, f->GetBody()->GetTransform(), i);
            link_.world->world_->QueryAABB(&query, box);
        }
        if (query.found) return true;
    }
    return false;
}

bool Collider2D::overlapPoint(Vec2 point) {
    if (!attached()) return false;
    syncBody();
    // Box2D's edge and chain shapes contain no points, so fixtures of those kinds never match.
    for (const b2Fixture* f : link_.fixtures)
        if (f->TestPoint({point.x, point.y})) return true;
    return false;
}

} // namespace zumbrel
