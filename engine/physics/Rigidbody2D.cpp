/*
 * Keeps a component's motion settings and mirrors them to a Box2D body while one exists. Setters
 * store the value first and then pass it on, so ensureBody can build the body later from the
 * stored fields. Forces and move targets only wait in link_ until the world's next fixed step.
 * When the body goes, releaseBody reads its velocities back, so the next body starts with them.
 * Angles are degrees here and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace zumbrel {
namespace {

// Dynamic leaves the switch instead of returning, so a value outside the enum also ends as a
// dynamic body.
b2BodyType toB2(BodyType2D t) {
    switch (t) {
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
    case BodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Bad numbers would reach Box2D's broad-phase and poison every body near them; refuse them
// where they come in.
bool accept(const Rigidbody2D& rb, const char* what, Vec2 v) {
    if (finite(v)) return true;
    Log::debug(std::string("Rigidbody2D.") + what + " on '" + rb.name() + "': value is not finite, ignored");
    return false;
}

// Reuses the vector check with y = 0, which is always finite, so v alone decides.
bool accept(const Rigidbody2D& rb, const char* what, float v) { return accept(rb, what, Vec2(v, 0)); }

} // namespace

// --- settings ---

void Rigidbody2D::setBodyType(BodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    if (!link_.body) return;
    // SetType recomputes the mass from the fixtures, so refreshMass has to follow it to put a mass
    // set by hand back.
    link_.body->SetType(toB2(type));
    link_.world->stillChanged();
    refreshMass();
}

void Rigidbody2D::setUseFullKinematicContacts(bool full) {
    if (fullKinematicContacts_ == full) return;
    fullKinematicContacts_ = full;
    if (link_.body) link_.world->stillChanged();
}

float Rigidbody2D::mass() const {
    // Box2D reports 0 for static and kinematic bodies, so those answer with the stored mass
    // instead.
    if (link_.body && type_ == BodyType2D::Dynamic) return link_.body->GetMass();
    return mass_;
}

void Rigidbody2D::setMass(float mass) {
    // Written as !(mass > 0) so that NaN, which fails every comparison, is refused along with zero
    // and negatives. addImpulse and refreshMass rely on mass_ being positive.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::debug("Rigidbody2D.setMass on '" + name() + "': mass must be positive, ignored");
        return;
    }
    mass_ = mass;
    autoMass_ = false;
    refreshMass();
}

void Rigidbody2D::setUseAutoMass(bool autoMass) {
    // mass_ is left alone, so turning auto mass off again brings back the last mass that was set.
    autoMass_ = autoMass;
    refreshMass();
}

void Rigidbody2D::setLinearDrag(float drag) {
    if (!accept(*this, "setLinearDrag", drag)) return;
    linearDrag_ = drag;
    if (link_.body) link_.body->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    if (!accept(*this, "setAngularDrag", drag)) return;
    angularDrag_ = drag;
    if (link_.body) link_.body->SetAngularDamping(drag);
}

void Rigidbody2D::setGravityScale(float scale) {
    if (!accept(*this, "setGravityScale", scale)) return;
    gravityScale_ = scale;
    if (link_.body) {
        link_.body->SetGravityScale(scale);
        // A sleeping body is not integrated, so without this it would hang where it is under the
        // new gravity.
        link_.body->SetAwake(true);
    }
}

void Rigidbody2D::setContinuousCollision(bool continuous) {
    continuous_ = continuous;
    if (link_.body) link_.body->SetBullet(continuous);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!link_.body) return;
    link_.body->SetFixedRotation(freeze); // resets the mass data
    refreshMass();
}

void Rigidbody2D::setFreezePositionX(bool freeze) { freezeX_ = freeze; }
void Rigidbody2D::setFreezePositionY(bool freeze) { freezeY_ = freeze; }

// --- motion ---

Vec2 Rigidbody2D::velocity() const {
    if (!link_.body) return velocity_;
    const b2Vec2 v = link_.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    if (!accept(*this, "setVelocity", velocity)) return;
    // Kept even without a body, since ensureBody starts the new body with it. While a body exists,
    // velocity() reads the body and this copy may be out of date.
    velocity_ = velocity;
    if (link_.body) link_.body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
    return link_.body ? link_.body->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!accept(*this, "setAngularVelocity", degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    if (link_.body) link_.body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::addForce(Vec2 force) {
    if (!accept(*this, "addForce", force)) return;
    // Calls add up: (1, 0) and then (2, 0) leave (3, 0) for the next step. Whatever is still
    // waiting when the body is released is dropped.
    link_.pendingForce += force;
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
    if (!accept(*this, "addImpulse", impulse)) return;
    if (link_.body) {
        link_.body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
    } else if (type_ == BodyType2D::Dynamic) {
        // No body to push yet, so the velocity change is worked out here: an impulse of (6, 0) on
        // mass 2 adds (3, 0).
        velocity_ += impulse / mass_;
    }
}

void Rigidbody2D::movePosition(Vec2 position) {
    if (!accept(*this, "movePosition", position)) return;
    // Unlike forces, targets do not add up: the last call before the step wins.
    link_.hasMove = true;
    link_.moveTarget = position;
}

void Rigidbody2D::moveRotation(float degrees) {
    if (!accept(*this, "moveRotation", degrees)) return;
    link_.hasMoveRotation = true;
    link_.moveRotationTarget = degrees;
}

Vec2 Rigidbody2D::position() const {
    if (link_.body) {
        const b2Vec2 p = link_.body->GetPosition();
        return {p.x, p.y};
    }
    return gameObject() ? gameObject()->position().xy() : Vec2{};
}

void Rigidbody2D::setPosition(Vec2 position) {
    if (!accept(*this, "setPosition", position) || !gameObject()) return;
    const Vec3 at = gameObject()->position();
    gameObject()->setPosition({position.x, position.y, at.z});
    // Synced at once, because position() reads the body and would otherwise return the old place
    // until the next sync.
    if (link_.body) link_.world->syncBody(*this);
}

float Rigidbody2D::rotation() const {
    if (link_.body) return link_.body->GetAngle() * kRadToDeg;
    return gameObject() ? gameObject()->rotation() : 0.0f;
}

void Rigidbody2D::setRotation(float degrees) {
    if (!accept(*this, "setRotation", degrees) || !gameObject()) return;
    gameObject()->setRotation(degrees);
    if (link_.body) link_.world->syncBody(*this);
}

bool Rigidbody2D::isAwake() const { return link_.body && link_.body->IsAwake(); }

void Rigidbody2D::sleep() {
    if (link_.body) link_.body->SetAwake(false);
}

void Rigidbody2D::wakeUp() {
    if (link_.body) link_.body->SetAwake(true);
}

// --- lifecycle ---

void Rigidbody2D::onEnable() {
    // A body made here is already enabled or disabled to match the component, so the block below
    // is for one that was kept through onDisable.
    b2Body* body = ensureBody();
    if (body && !body->IsEnabled()) {
        body->SetEnabled(true);
        link_.world->stillChanged();
        // Moved while hidden: the body follows before anything asks where it is.
        link_.world->syncBody(*this);
    }
}

void Rigidbody2D::onDisable() {
    if (!link_.body) return;
    link_.body->SetEnabled(false);
    link_.world->stillChanged();
}

void Rigidbody2D::onDestroy() {
    // Set before the release so that ensureBody cannot make a new body for a component that is
    // going away.
    link_.dying = true;
    releaseBody(true);
}

// Counts the ancestors: 0 for a root or null, 2 for a grandchild.
int Rigidbody2D::depthOf(const GameObject* obj) {
    int depth = 0;
    for (const GameObject* p = obj ? obj->parent() : nullptr; p; p = p->parent()) ++depth;
    return depth;
}

// Returns the existing body or makes one from the stored settings. Null means there can be none
// now: the object is a template, has no scene or world, is being destroyed, or has a pose that is
// not finite. Callers must check for it.
b2Body* Rigidbody2D::ensureBody() {
    if (link_.body) return link_.body;
    GameObject* obj = gameObject();
    if (link_.dying || destroyed() || !obj || obj->isTemplate() || !obj->scene()) return nullptr;
    PhysicsWorld* world = obj->scene()->system<PhysicsWorld>();
    if (!world) {
        if (!link_.warnedNoWorld) Log::debug("Rigidbody2D on '" + name() + "': the scene has no PhysicsWorld");
        link_.warnedNoWorld = true;
        return nullptr;
    }
    const Vec3 position = obj->position();
    const float rotation = obj->rotation();
    if (!finite(position.xy()) || !std::isfinite(rotation)) {
        Log::debug("Rigidbody2D on '" + name() + "': the object's pose is not finite");
        return nullptr;
    }

    b2BodyDef def;
    def.type = toB2(type_);
    def.position.Set(position.x, position.y);
    def.angle = rotation * kDegToRad;
    def.linearVelocity.Set(velocity_.x, velocity_.y);
    def.angularVelocity = angularVelocity_ * kDegToRad;
    def.linearDamping = linearDrag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.bullet = continuous_;
    def.fixedRotation = freezeRotation_;
    def.enabled = isActiveAndEnabled();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    link_.world = world;
    link_.body = world->takeBody(def);
    // The pose the body was made at, noted as the starting point for telling later whether the
    // object was moved.
    link_.syncedPosition = position.xy();
    link_.syncedRotation = rotation;
    link_.syncedStamp = obj->worldStamp();
    link_.bodyPosition = {def.position.x, def.position.y};
    link_.bodyAngle = def.angle;
    link_.depth = depthOf(obj);
    world->addBody(this);
    // Needs link_.body in place, since colliders are about to move onto it. The mass comes after,
    // because it depends on the fixtures they bring.
    adoptColliders();
    refreshMass();
    return link_.body;
}

void Rigidbody2D::adoptColliders() {
    // Colliders that are already in the world elsewhere (static, or on an ancestor's body) and
    // for which this is now the nearest body move onto it.
    if (link_.adopting) return;
    // Rebuilding a collider can lead back here; the flag stops a second pass inside the first.
    link_.adopting = true;
    // Only attached colliders that sit elsewhere and now resolve to this component are rebuilt. If
    // A has a child B holding a collider, a new body on B takes it from A, while one under a still
    // nearer Rigidbody2D stays put.
    for (Collider2D* c : gameObject()->getComponentsInChildren<Collider2D>(true))
        if (c->attached() && c->link_.rigidbody != this && c->findRigidbody() == this) c->rebuild();
    link_.adopting = false;
}

void Rigidbody2D::releaseBody(bool handOver) {
    b2Body* body = link_.body;
    if (!body) return;
    // Read while link_.body is still set; afterwards both getters would just return the stored
    // values.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    // Gathered before any detach, so the fixture list does not change while it is walked. One
    // collider can own several fixtures, as a concave polygon does, hence the duplicate check.
    std::vector<Collider2D*> riders;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer))
            if (std::find(riders.begin(), riders.end(), c) == riders.end()) riders.push_back(c);
    // Must come before giveBody, since pooled bodies hold no fixtures.
    for (Collider2D* c : riders) c->detach();
    PhysicsWorld* world = link_.world;
    world->removeBody(this);
    world->giveBody(body);
    link_.body = nullptr;
    link_.pendingForce = {};
    link_.hasMove = link_.hasMoveRotation = false;
    if (!handOver) return;
    const bool wasDying = link_.dying;
    link_.dying = true; // so that the riders look past this component
    // Runs after link_.body is cleared, so active riders look for another body to join. Disabled
    // ones stay detached.
    for (Collider2D* c : riders)
        if (c->isActiveAndEnabled()) c->attach();
    link_.dying = wasDying;
}

void Rigidbody2D::refreshMass() {
    b2Body* body = link_.body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Starting from the fixtures' own mass each time keeps repeated calls from scaling an already
    // scaled inertia.
    body->ResetMassData();
    if (autoMass_) return;
    // Keep the centre and the shape of the inertia the fixtures give, scaled to the set mass.
    float fixtureMass = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData m;
        f->GetMassData(&m);
        fixtureMass += m.mass;
    }
    b2MassData data;
    body->GetMassData(&data);
    if (fixtureMass > 0) {
        // With fixtures of mass 2 and inertia 0.5, a set mass of 6 gives 0.5 * 6 / 2 = 1.5. Mass
        // and inertia grow by the same factor, so the centre can stay as it is.
        data.I *= mass_ / data.mass;
    } else {
        data.center.SetZero();
        data.I = 0; // nothing with area: the body has no rotational inertia to speak of
    }
    data.mass = mass_;
    body->SetMassData(&data);
}

} // namespace zumbrel
