#pragma once
// The 2D physics of one scene: a Box2D world (gravity (0, −9.81), 1 unit = 1 metre) stepped at
// the fixed step, whose bodies follow the objects that own them.
//
// Install it once per scene, before any physics component is created:
//     scene.addSystem(std::make_shared<PhysicsWorld>());
// Rigidbody2D and the colliders find it through scene()->system<PhysicsWorld>().
//
// One fixed step (Scene calls fixedStep after the fixedUpdate pass):
//   1. bodies whose object was moved by game code since the last step are teleported there
//      (static ones once per frame, moving ones every step);
//   2. pending forces, movePosition targets and frozen axes are applied;
//   3. the Box2D world steps by dt (in parts while a fast continuous body needs them);
//   4. frozen coordinates are restored and each moving body's pose is written to its object
//      (world x, y and rotation; z is kept);
//   5. the contacts that began during the step are dispatched to the components of both objects.
//
// Contacts: Box2D reports them while it steps, when nothing may change the world, so the listener
// only counts touching fixture pairs per collider pair and records a begin when a pair starts
// touching. Callbacks run after the step and may do anything: destroy objects, switch body
// types, add bodies, hide objects. As in Box2D, a contact needs at least one dynamic
// body: static and kinematic bodies never touch each other, unless the kinematic one is set to
// useFullKinematicContacts, whose pairs this world finds itself after each step. (For plain
// overlap tests there is Collider2D::isTouching.)

#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"

class b2World;
struct b2BodyDef;
class b2Body;
class b2Fixture;

namespace zumbrel {

class Collider2D;
class Component;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0; // of the cast length
    explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld : public SceneSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    // A continuous body that would pass more than its radius in a step gets the step in up to
    // this many parts (see substepsFor); below this travel a step is never cut.
    static constexpr int kMaxSubsteps = 8;
    static constexpr float kSubstepMinTravel = 0.05f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    // Queries see the objects where they are now (moved objects are synced first). Triggers are
    // included unless asked otherwise; every collider is reported once.
    std::vector<Collider2D*> overlapPoint(Vec2 point, bool includeTriggers = true);
    std::vector<Collider2D*> overlapCircle(Vec2 center, float radius, bool includeTriggers = true);
    // The nearest collider along the ray from `origin` in `direction` (any length) up to
    // `distance`; colliders that contain the origin are not hit, as in Box2D.
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                         bool includeTriggers = true);
    // Teleports every body whose object was moved since it was last synced.
    void syncTransforms();

    // SceneSystem.
    void beginFrame(Scene&) override;
    void fixedStep(Scene&, float dt) override;
    void objectDestroyed(Scene&, GameObject& obj) override;

    // Box2D's own step profile (b2().GetProfile()) is measured only while this is on (off by
    // default: reading the clock for it cost more than some whole steps). For benchmarks.
    static void setStepTiming(bool on);
    static bool stepTiming();

    // For tests, tools and the benchmark.
    b2World& b2() { return *world_; }
    int bodyCount() const;
    int64_t stepCount() const { return steps_; }
    // Extra parts the fast bodies' steps were cut into, in all.
    int64_t substepCount() const { return substeps_; }
    size_t pooledBodies() const { return bodyPool_.size(); }
    int64_t bodiesReused() const { return bodiesReused_; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class ContactRecorder;

    struct PendingContact {
        std::weak_ptr<Component> keepA, keepB;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool trigger = false;
        Vec2 velocityA, velocityB;
        Vec2 point;
    };
    struct PairHash {
        size_t operator()(const std::pair<const Collider2D*, const Collider2D*>& p) const {
            const auto a = reinterpret_cast<uintptr_t>(p.first), b = reinterpret_cast<uintptr_t>(p.second);
            return std::hash<uintptr_t>()(a * 31u + (b >> 4));
        }
    };

    // Bookkeeping used by the components.
    void addBody(Rigidbody2D* rb);
    void removeBody(Rigidbody2D* rb);
    void addStaticCollider(Collider2D* c);
    void removeStaticCollider(Collider2D* c);
    // Bodies of moving components come from a pool and go back to it, so that what is made and
    // removed all the time (bullets, effects) does not make and free Box2D bodies each time. A
    // body from the pool is set up wholly from `def`: nothing of its last owner stays.
    b2Body* takeBody(const b2BodyDef& def);
    void giveBody(b2Body* body);
    void syncBody(Rigidbody2D& rb);
    void syncStaticCollider(Collider2D& c);
    void syncStatics();

    // The step.
    int substepsFor(float dt) const;
    void prepareBody(Rigidbody2D& rb, float invDt);
    void finishBody(Rigidbody2D& rb);
    void recordBegin(b2Fixture* fa, b2Fixture* fb, const Vec2& point);
    void recordEnd(b2Fixture* fa, b2Fixture* fb);
    void findKinematicContacts();
    bool stillLayoutChanged();
    bool overlapsNow(b2Fixture* self, b2Fixture* other);
    // Counts every body and fixture made or removed, so that a layout compared across steps
    // cannot mistake a new thing at a freed address for the old one.
    void shapesChanged() {
        ++shapesVersion_;
        ++stillVersion_;
    }
    // A body that is not dynamic moved, appeared, went, was shown or hidden, or changed type or
    // contact mode: the full-kinematic pairs must be looked for again.
    void stillChanged() { ++stillVersion_; }
    void forgetKinematicPairs(const Collider2D* c);
    void dispatchContacts();
    void deliver(const PendingContact& c, bool toA);

    std::unique_ptr<b2World> world_;
    static constexpr size_t kBodyPoolSize = 64;
    std::vector<b2Body*> bodyPool_; // disabled, without fixtures, in world_
    std::unique_ptr<ContactRecorder> recorder_;
    std::vector<Rigidbody2D*> bodies_;       // parents before children, so children's poses win
    std::vector<Collider2D*> staticColliders_; // colliders on their own static body
    bool bodyOrderDirty_ = false;
    bool staticsDirty_ = true;
    std::vector<PendingContact> pending_;
    std::unordered_map<std::pair<const Collider2D*, const Collider2D*>, int, PairHash> touching_;
    // Pairs of full-kinematic contacts touching after the last step (each counts once in touching_).
    std::unordered_set<std::pair<const Collider2D*, const Collider2D*>, PairHash> kinematicPairs_;
    int64_t steps_ = 0;
    int64_t substeps_ = 0;
    int64_t bodiesReused_ = 0;
    // What the full-kinematic queries depend on: every body that is not dynamic, its pose and
    // state. Each change of those counts here, so the queries run again only after one.
    uint64_t stillVersion_ = 1;
    uint64_t queriedStillVersion_ = 0;
    uint64_t shapesVersion_ = 0;
    // Overlap tests of the last query, by fixture pair and where one stood relative to the other.
    struct OverlapMemo {
        const b2Fixture* a;
        const b2Fixture* b;
        float x, y, s, c; // b's pose in a's frame
        bool overlap;
    };
    std::vector<OverlapMemo> overlapMemo_, overlapMemoNext_;
    uint64_t memoShapesVersion_ = ~uint64_t{0};
};

} // namespace zumbrel
