#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>

#include <box2d/box2d.h>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace zumbrel {
namespace {

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

using PairKey = std::pair<const Collider2D*, const Collider2D*>;
PairKey pairKey(const Collider2D* a, const Collider2D* b) { return a < b ? PairKey(a, b) : PairKey(b, a); }

Vec2 toVec2(b2Vec2 v) { return {v.x, v.y}; }

// Destroyed, or waiting to be destroyed at the end of the frame (itself or an ancestor).
bool isGone(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent())
        if (o->destroyed() || o->destroyPending()) return true;
    return false;
}

// Whether a collider still takes part in contacts: in the world, on a shown, live object.
bool takesPart(const Collider2D* c) {
    return c && !c->destroyed() && c->body() && c->gameObject() && c->gameObject()->activeInHierarchy() &&
           !isGone(c->gameObject());
}

std::atomic<bool> g_stepTiming{false};

} // namespace

// --- Box2D's step timer ---
//
// Box2D times every part of its step for its profile (b2World::GetProfile) and reads the wall
// clock some thirty times a step to do it: in the game's slow-motion frames that was about a
// third of the frame, for figures only a benchmark reads. Its timer is called from the shared
// library through the dynamic linker, so these definitions take its place: they read the clock
// only while timing is switched on, and otherwise report zero.
void PhysicsWorld::setStepTiming(bool on) { g_stepTiming.store(on, std::memory_order_relaxed); }
bool PhysicsWorld::stepTiming() { return g_stepTiming.load(std::memory_order_relaxed); }

} // namespace zumbrel

namespace {
// Nanoseconds on the steady clock, kept in the timer's microsecond field (never 0 once set).
unsigned long long nowNanos() {
    using namespace std::chrono;
    return 1 + static_cast<unsigned long long>(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}
} // namespace

b2Timer::b2Timer() { Reset(); }

void b2Timer::Reset() {
    m_start_sec = 0;
    m_start_usec = zumbrel::PhysicsWorld::stepTiming() ? nowNanos() : 0;
}

float b2Timer::GetMilliseconds() const {
    if (!zumbrel::PhysicsWorld::stepTiming() || m_start_usec == 0) return 0.0f;
    return static_cast<float>(static_cast<double>(nowNanos() - m_start_usec) / 1e6);
}

namespace zumbrel {

// Box2D calls these while it steps; nothing here may change the world. Begin and end keep a
// count per collider pair, so that a collider made of several fixtures (a split polygon, an edge
// chain) reports one begin per other collider, and re-made fixtures start over.
class PhysicsWorld::ContactRecorder : public b2ContactListener {
public:
    explicit ContactRecorder(PhysicsWorld& world) : world_(world) {}
    void BeginContact(b2Contact* contact) override {
        Vec2 point;
        if (!contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor()) {
            const int n = contact->GetManifold()->pointCount;
            if (n > 0) {
                b2WorldManifold m;
                contact->GetWorldManifold(&m);
                b2Vec2 sum(0, 0);
                for (int i = 0; i < n; ++i) sum += m.points[i];
                point = toVec2((1.0f / static_cast<float>(n)) * sum);
            }
        }
        world_.recordBegin(contact->GetFixtureA(), contact->GetFixtureB(), point);
    }
    void EndContact(b2Contact* contact) override { world_.recordEnd(contact->GetFixtureA(), contact->GetFixtureB()); }

private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), recorder_(std::make_unique<ContactRecorder>(*this)) {
    world_->SetContactListener(recorder_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The scene clears its objects before its systems go, so normally nothing is left; whatever
    // is must not keep pointers into the world that is about to be freed.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (Collider2D* c = colliderOf(f)) c->link_ = {};
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer)) rb->link_ = {};
    }
    world_->SetContactListener(nullptr);
}

Vec2 PhysicsWorld::gravity() const { return toVec2(world_->GetGravity()); }
void PhysicsWorld::setGravity(Vec2 g) { world_->SetGravity({g.x, g.y}); }
int PhysicsWorld::bodyCount() const { return world_->GetBodyCount() - static_cast<int>(bodyPool_.size()); }

// --- bookkeeping ---

void PhysicsWorld::addBody(Rigidbody2D* rb) {
    shapesChanged();
    bodies_.push_back(rb);
    bodyOrderDirty_ = true;
}

void PhysicsWorld::removeBody(Rigidbody2D* rb) {
    shapesChanged();
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
}

void PhysicsWorld::addStaticCollider(Collider2D* c) {
    shapesChanged();
    staticColliders_.push_back(c);
}

void PhysicsWorld::removeStaticCollider(Collider2D* c) {
    shapesChanged();
    staticColliders_.erase(std::remove(staticColliders_.begin(), staticColliders_.end(), c), staticColliders_.end());
}

void PhysicsWorld::objectDestroyed(Scene&, GameObject& obj) {
    // The components' onDisable/onDestroy normally took everything out already.
    for (const auto& comp : obj.components()) {
        if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get())) {
            rb->link_.dying = true;
            rb->releaseBody(false);
        } else if (auto* c = dynamic_cast<Collider2D*>(comp.get())) {
            c->detach();
        }
    }
}

// --- the body pool ---

b2Body* PhysicsWorld::takeBody(const b2BodyDef& def) {
    if (bodyPool_.empty()) return world_->CreateBody(&def);
    b2Body* body = bodyPool_.back();
    bodyPool_.pop_back();
    ++bodiesReused_;
    body->SetType(def.type);
    body->SetTransform(def.position, def.angle);
    body->SetLinearVelocity(def.linearVelocity);
    body->SetAngularVelocity(def.angularVelocity);
    body->SetLinearDamping(def.linearDamping);
    body->SetAngularDamping(def.angularDamping);
    body->SetGravityScale(def.gravityScale);
    body->SetBullet(def.bullet);
    body->SetFixedRotation(def.fixedRotation);
    body->SetSleepingAllowed(def.allowSleep);
    body->GetUserData() = def.userData;
    body->SetAwake(def.awake);
    body->SetEnabled(def.enabled);
    return body;
}

void PhysicsWorld::giveBody(b2Body* body) {
    if (!body) return;
    // Whatever fixtures are left go now (their contacts end with them).
    while (b2Fixture* f = body->GetFixtureList()) body->DestroyFixture(f);
    if (bodyPool_.size() >= kBodyPoolSize || body->GetJointList()) {
        world_->DestroyBody(body);
        return;
    }
    body->GetUserData().pointer = 0;
    body->SetLinearVelocity({0, 0});
    body->SetAngularVelocity(0);
    body->SetEnabled(false);
    bodyPool_.push_back(body);
}

// --- teleports ---

void PhysicsWorld::syncBody(Rigidbody2D& rb) {
    auto& link = rb.link_;
    const GameObject* obj = rb.gameObject();
    if (!link.body || !obj) return;
    // Only an object moved since the last sync is looked at.
    if (obj->worldStamp() == link.syncedStamp) return;
    const Vec3 p = obj->position();
    const float r = obj->rotation();
    link.syncedStamp = obj->worldStamp();
    if (p.x == link.syncedPosition.x && p.y == link.syncedPosition.y && r == link.syncedRotation) return;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(r)) return;
    link.body->SetTransform({p.x, p.y}, r * kDegToRad);
    if (link.body->GetType() != b2_staticBody) link.body->SetAwake(true);
    if (link.body->GetType() != b2_dynamicBody) stillChanged();
    link.syncedPosition = p.xy();
    link.syncedRotation = r;
    link.bodyPosition = toVec2(link.body->GetPosition());
    link.bodyAngle = link.body->GetAngle();
}

void PhysicsWorld::syncStaticCollider(Collider2D& c) {
    auto& link = c.link_;
    const GameObject* obj = c.gameObject();
    if (!link.ownsBody || !obj) return;
    if (obj->worldStamp() == link.syncedStamp) return;
    const Vec3 p = obj->position();
    const float r = obj->rotation();
    link.syncedStamp = obj->worldStamp();
    if (p.x == link.syncedPosition.x && p.y == link.syncedPosition.y && r == link.syncedRotation) return;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(r)) return;
    link.body->SetTransform({p.x, p.y}, r * kDegToRad);
    stillChanged();
    link.syncedPosition = p.xy();
    link.syncedRotation = r;
}

void PhysicsWorld::syncStatics() {
    for (Collider2D* c : staticColliders_) syncStaticCollider(*c);
    for (Rigidbody2D* rb : bodies_)
        if (rb->link_.body->GetType() == b2_staticBody) syncBody(*rb);
}

void PhysicsWorld::syncTransforms() {
    for (Collider2D* c : staticColliders_) syncStaticCollider(*c);
    for (Rigidbody2D* rb : bodies_) syncBody(*rb);
}

// --- the step ---

void PhysicsWorld::beginFrame(Scene&) { staticsDirty_ = true; }

void PhysicsWorld::fixedStep(Scene&, float dt) {
    if (!(dt > 0)) return;
    if (bodyOrderDirty_) {
        std::stable_sort(bodies_.begin(), bodies_.end(),
                         [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->link_.depth < b->link_.depth; });
        bodyOrderDirty_ = false;
    }
    // Static things are rarely moved by game code, and there may be many of them: once a frame.
    if (staticsDirty_) {
        syncStatics();
        staticsDirty_ = false;
    }
    const float invDt = 1.0f / dt;
    for (Rigidbody2D* rb : bodies_) prepareBody(*rb, invDt);
    const int n = substepsFor(dt);
    if (n == 1) {
        world_->Step(dt, kVelocityIterations, kPositionIterations);
    } else {
        // The step's forces act over all its parts.
        world_->SetAutoClearForces(false);
        for (int i = 0; i < n; ++i) world_->Step(dt / static_cast<float>(n), kVelocityIterations, kPositionIterations);
        world_->ClearForces();
        world_->SetAutoClearForces(true);
        substeps_ += n - 1;
    }
    ++steps_;
    for (Rigidbody2D* rb : bodies_) finishBody(*rb);
    findKinematicContacts();
    dispatchContacts();
}

int PhysicsWorld::substepsFor(float dt) const {
    // Box2D sweeps continuous bodies against solid ones, but never against triggers: a body that
    // would pass more than its own radius in one step could jump a thin trigger. Such a step is
    // cut into parts short enough, only while a body is that fast (a flicked ball just after its
    // launch); bullets and the ball at their usual speeds take one.
    float parts = 1;
    for (const Rigidbody2D* rb : bodies_) {
        if (!rb->continuous_) continue;
        const b2Body* body = rb->link_.body;
        if (body->GetType() != b2_dynamicBody || !body->IsEnabled() || !body->IsAwake()) continue;
        const float travel = body->GetLinearVelocity().Length() * dt;
        if (travel <= kSubstepMinTravel) continue;
        float radius = std::numeric_limits<float>::infinity();
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            const b2Shape* shape = f->GetShape();
            if (shape->GetType() == b2Shape::e_circle) {
                radius = std::min(radius, shape->m_radius);
            } else {
                b2Transform identity;
                identity.SetIdentity();
                for (int32 i = 0; i < shape->GetChildCount(); ++i) {
                    b2AABB box;
                    shape->ComputeAABB(&box, identity, i);
                    const b2Vec2 half = box.GetExtents();
                    radius = std::min(radius, std::max(std::min(half.x, half.y), b2_linearSlop));
                }
            }
        }
        if (radius > 0 && std::isfinite(radius)) parts = std::max(parts, std::ceil(travel / radius));
    }
    return static_cast<int>(std::min<float>(parts, kMaxSubsteps));
}

void PhysicsWorld::prepareBody(Rigidbody2D& rb, float invDt) {
    auto& link = rb.link_;
    b2Body* body = link.body;
    if (!body->IsEnabled() || body->GetType() == b2_staticBody) return;
    syncBody(rb);
    if (link.pendingForce.x != 0 || link.pendingForce.y != 0) {
        body->ApplyForceToCenter({link.pendingForce.x, link.pendingForce.y}, true);
        link.pendingForce = {};
    }
    if (link.hasMove) {
        link.velocityBeforeMove = toVec2(body->GetLinearVelocity());
        const b2Vec2 to(link.moveTarget.x, link.moveTarget.y);
        body->SetLinearVelocity(invDt * (to - body->GetPosition()));
        body->SetAwake(true);
    }
    if (link.hasMoveRotation) {
        link.angularVelocityBeforeMove = body->GetAngularVelocity();
        body->SetAngularVelocity((link.moveRotationTarget * kDegToRad - body->GetAngle()) * invDt);
        body->SetAwake(true);
    }
    if (rb.freezeX_ || rb.freezeY_) {
        b2Vec2 v = body->GetLinearVelocity();
        if (rb.freezeX_) v.x = 0;
        if (rb.freezeY_) v.y = 0;
        body->SetLinearVelocity(v);
        link.frozenPosition = toVec2(body->GetPosition());
    }
}

void PhysicsWorld::finishBody(Rigidbody2D& rb) {
    auto& link = rb.link_;
    b2Body* body = link.body;
    if (!body->IsEnabled() || body->GetType() == b2_staticBody) {
        link.hasMove = link.hasMoveRotation = false;
        return;
    }
    if (link.hasMove) {
        body->SetLinearVelocity({link.velocityBeforeMove.x, link.velocityBeforeMove.y});
        link.hasMove = false;
    }
    if (link.hasMoveRotation) {
        body->SetAngularVelocity(link.angularVelocityBeforeMove);
        link.hasMoveRotation = false;
    }
    if (rb.freezeX_ || rb.freezeY_) {
        b2Vec2 p = body->GetPosition();
        b2Vec2 v = body->GetLinearVelocity();
        if (rb.freezeX_) {
            p.x = link.frozenPosition.x;
            v.x = 0;
        }
        if (rb.freezeY_) {
            p.y = link.frozenPosition.y;
            v.y = 0;
        }
        if (p != body->GetPosition()) body->SetTransform(p, body->GetAngle());
        body->SetLinearVelocity(v);
    }
    // Write the pose back only when the body moved: sleeping piles cost nothing here.
    const b2Vec2 p = body->GetPosition();
    const float a = body->GetAngle();
    if (p.x == link.bodyPosition.x && p.y == link.bodyPosition.y && a == link.bodyAngle) return;
    GameObject* obj = rb.gameObject();
    const float z = obj->position().z;
    obj->setPosition({p.x, p.y, z});
    obj->setRotation(a * kRadToDeg);
    link.bodyPosition = {p.x, p.y};
    link.bodyAngle = a;
    if (body->GetType() != b2_dynamicBody) stillChanged();
    // Read back what the object holds (under a parent it went through a transform), so that
    // only a real move by game code counts as a teleport next step.
    link.syncedPosition = obj->position().xy();
    link.syncedRotation = obj->rotation();
    link.syncedStamp = obj->worldStamp();
}

// --- contacts ---

void PhysicsWorld::recordBegin(b2Fixture* fa, b2Fixture* fb, const Vec2& point) {
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    if (!a || !b || a == b) return;
    const PairKey key = pairKey(a, b);
    if (++touching_[key] != 1) return; // this pair already touches through other fixtures
    PendingContact c;
    c.keepA = a->weak_from_this();
    c.keepB = b->weak_from_this();
    c.a = a;
    c.b = b;
    c.trigger = fa->IsSensor() || fb->IsSensor();
    c.velocityA = toVec2(fa->GetBody()->GetLinearVelocity());
    c.velocityB = toVec2(fb->GetBody()->GetLinearVelocity());
    c.point = point;
    pending_.push_back(std::move(c));
}

void PhysicsWorld::recordEnd(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    if (!a || !b || a == b) return;
    const PairKey key = pairKey(a, b);
    auto it = touching_.find(key);
    if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
}

bool PhysicsWorld::stillLayoutChanged() {
    const bool changed = queriedStillVersion_ != stillVersion_;
    queriedStillVersion_ = stillVersion_;
    return changed;
}

bool PhysicsWorld::overlapsNow(b2Fixture* self, b2Fixture* other) {
    // Whether two shapes overlap depends only on where one stands relative to the other; things
    // that ride together (the camera's triggers and walls) keep that from step to step.
    const b2Transform& xa = self->GetBody()->GetTransform();
    const b2Transform& xb = other->GetBody()->GetTransform();
    const b2Transform rel = b2MulT(xa, xb);
    for (const OverlapMemo& m : overlapMemo_)
        if (m.a == self && m.b == other && m.x == rel.p.x && m.y == rel.p.y && m.s == rel.q.s && m.c == rel.q.c) {
            overlapMemoNext_.push_back(m);
            return m.overlap;
        }
    bool overlap = false;
    const b2Shape* sa = self->GetShape();
    const b2Shape* sb = other->GetShape();
    for (int32 i = 0; i < sa->GetChildCount() && !overlap; ++i)
        for (int32 j = 0; j < sb->GetChildCount() && !overlap; ++j) overlap = b2TestOverlap(sa, i, sb, j, xa, xb);
    overlapMemoNext_.push_back({self, other, rel.p.x, rel.p.y, rel.q.s, rel.q.c, overlap});
    return overlap;
}

void PhysicsWorld::findKinematicContacts() {
    // Box2D never pairs two bodies of which none is dynamic. For kinematic bodies that ask for
    // them, look for such pairs here: overlapping now and not last step is a begin.
    bool anyFull = false;
    for (const Rigidbody2D* rb : bodies_)
        if (rb->fullKinematicContacts_ && rb->link_.body->GetType() == b2_kinematicBody) {
            anyFull = true;
            break;
        }
    if (!anyFull && kinematicPairs_.empty()) return;
    // Such pairs involve no dynamic body: while no body that is not dynamic moved, appeared,
    // went or changed, they are the pairs of the last step, and there is nothing to begin or end.
    if (!stillLayoutChanged()) return;
    struct Found {
        b2Fixture* a;
        b2Fixture* b;
    };
    std::vector<Found> found;
    struct Query : b2QueryCallback {
        PhysicsWorld* world = nullptr;
        b2Fixture* self = nullptr;
        std::vector<Found>* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            b2Body* other = f->GetBody();
            if (other == self->GetBody() || other->GetType() == b2_dynamicBody) return true; // Box2D's own
            const auto* rb = reinterpret_cast<const Rigidbody2D*>(other->GetUserData().pointer);
            // Two full-kinematic bodies: the one with the lower address reports the pair.
            if (other->GetType() == b2_kinematicBody && rb && rb->fullKinematicContacts_ && other < self->GetBody())
                return true;
            if (world->overlapsNow(self, f)) found->push_back({self, f});
            return true;
        }
    } query;
    query.world = this;
    query.found = &found;
    if (memoShapesVersion_ != shapesVersion_) {
        overlapMemo_.clear(); // a fixture may have been remade at a freed address
        memoShapesVersion_ = shapesVersion_;
    }
    overlapMemoNext_.clear();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->link_.body;
        if (!rb->fullKinematicContacts_ || body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            query.self = f;
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, body->GetTransform(), i);
                world_->QueryAABB(&query, box);
            }
        }
    }
    overlapMemo_.swap(overlapMemoNext_);
    if (found.empty() && kinematicPairs_.empty()) return;

    decltype(kinematicPairs_) now;
    for (const Found& f : found) {
        Collider2D* a = colliderOf(f.a);
        Collider2D* b = colliderOf(f.b);
        if (!a || !b || a == b) continue;
        const PairKey key = pairKey(a, b);
        if (!now.insert(key).second || kinematicPairs_.count(key)) continue; // already seen / touching before
        if (++touching_[key] != 1) continue;
        PendingContact c;
        c.keepA = a->weak_from_this();
        c.keepB = b->weak_from_this();
        c.a = a;
        c.b = b;
        c.trigger = f.a->IsSensor() || f.b->IsSensor();
        c.velocityA = toVec2(f.a->GetBody()->GetLinearVelocity());
        c.velocityB = toVec2(f.b->GetBody()->GetLinearVelocity());
        c.point = toVec2(0.5f * (f.a->GetBody()->GetPosition() + f.b->GetBody()->GetPosition()));
        pending_.push_back(std::move(c));
    }
    for (const PairKey& key : kinematicPairs_) {
        if (now.count(key)) continue;
        auto it = touching_.find(key);
        if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
    }
    kinematicPairs_.swap(now);
}

void PhysicsWorld::forgetKinematicPairs(const Collider2D* c) {
    for (auto it = kinematicPairs_.begin(); it != kinematicPairs_.end();) {
        if (it->first != c && it->second != c) {
            ++it;
            continue;
        }
        auto t = touching_.find(*it);
        if (t != touching_.end() && --t->second <= 0) touching_.erase(t);
        it = kinematicPairs_.erase(it);
    }
}

void PhysicsWorld::dispatchContacts() {
    if (pending_.empty()) return;
    std::vector<PendingContact> batch;
    batch.swap(pending_);
    for (const PendingContact& c : batch) {
        const auto a = c.keepA.lock();
        const auto b = c.keepB.lock();
        if (!a || !b) continue;
        // Something an earlier callback destroyed, hid or disabled is out of the contact for both.
        if (!takesPart(c.a) || !takesPart(c.b)) continue;
        deliver(c, true);
        // A may have destroyed or hidden B; B then hears nothing more. (A destroying itself does
        // not stop B from hearing of the contact: a bullet that removes itself still hurts.)
        if (takesPart(c.b)) deliver(c, false);
    }
}

void PhysicsWorld::deliver(const PendingContact& c, bool toA) {
    Collider2D* self = toA ? c.a : c.b;
    Collider2D* other = toA ? c.b : c.a;
    Collision2D collision;
    collision.collider = other;
    collision.gameObject = other->gameObject();
    collision.otherCollider = self;
    collision.relativeVelocity = toA ? c.velocityB - c.velocityA : c.velocityA - c.velocityB;
    collision.point = c.point;

    // The collider's object hears of it, and so does its body's object when that is an ancestor.
    GameObject* targets[2] = {self->gameObject(), nullptr};
    if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != targets[0]) targets[1] = rb->gameObject();
    for (GameObject* target : targets) {
        if (!target) continue;
        // Callbacks may add or remove components: walk a copy. Disabled components hear of
        // contacts too (so that a contact can enable one).
        const std::vector<std::shared_ptr<Component>> comps = target->components();
        for (const auto& comp : comps) {
            if (comp->destroyed() || !comp->awoken()) continue;
            if (c.trigger)
                guardedHook(*comp, "onTriggerEnter2D", [&] { comp->onTriggerEnter2D(other); });
            else
                guardedHook(*comp, "onCollisionEnter2D", [&] { comp->onCollisionEnter2D(collision); });
        }
    }
}

// --- queries ---

std::vector<Collider2D*> PhysicsWorld::overlapPoint(Vec2 point, bool includeTriggers) {
    syncTransforms();
    struct Query : b2QueryCallback {
        b2Vec2 p;
        bool triggers = true;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            if (c && (triggers || !f->IsSensor()) && f->TestPoint(p) &&
                std::find(found.begin(), found.end(), c) == found.end())
                found.push_back(c);
            return true;
        }
    } query;
    query.p = {point.x, point.y};
    query.triggers = includeTriggers;
    b2AABB box;
    box.lowerBound = query.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = query.p + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&query, box);
    return query.found;
}

std::vector<Collider2D*> PhysicsWorld::overlapCircle(Vec2 center, float radius, bool includeTriggers) {
    if (!(radius > 0) || !std::isfinite(radius)) return {};
    syncTransforms();
    struct Query : b2QueryCallback {
        b2CircleShape circle;
        b2Transform identity;
        bool triggers = true;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            if (!c || (!triggers && f->IsSensor()) || std::find(found.begin(), found.end(), c) != found.end()) return true;
            const b2Shape* s = f->GetShape();
            for (int32 i = 0; i < s->GetChildCount(); ++i)
                if (b2TestOverlap(&circle, 0, s, i, identity, f->GetBody()->GetTransform())) {
                    found.push_back(c);
                    break;
                }
            return true;
        }
    } query;
    query.circle.m_p.Set(center.x, center.y);
    query.circle.m_radius = radius;
    query.identity.SetIdentity();
    query.triggers = includeTriggers;
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    world_->QueryAABB(&query, box);
    return query.found;
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, bool includeTriggers) {
    const Vec2 dir = direction.normalized();
    if (dir.lengthSquared() == 0 || !(distance > 0)) return {};
    // Box2D casts a segment; an unbounded ray is cut at a distance far beyond any level.
    const float length = std::isfinite(distance) ? distance : 1e5f;
    syncTransforms();
    struct Cast : b2RayCastCallback {
        bool triggers = true;
        RaycastHit2D hit;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider2D* c = colliderOf(f);
            if (!c || (!triggers && f->IsSensor())) return -1; // ignore, go on
            hit.collider = c;
            hit.point = toVec2(point);
            hit.normal = toVec2(normal);
            hit.fraction = fraction;
            return fraction; // look only for nearer ones
        }
    } cast;
    cast.triggers = includeTriggers;
    const b2Vec2 from(origin.x, origin.y);
    const b2Vec2 to(origin.x + dir.x * length, origin.y + dir.y * length);
    world_->RayCast(&cast, from, to);
    if (cast.hit) cast.hit.distance = cast.hit.fraction * length;
    return cast.hit;
}

} // namespace zumbrel
