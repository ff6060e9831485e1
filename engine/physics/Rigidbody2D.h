#pragma once
// A 2D physics body on a scene object. The colliders of the object, and of its descendants that
// have no body of their own, are its fixtures; the body's pose is written back to the object
// after every physics step, and moving the object from game code teleports the body.
//
// Settings can be changed at any time, also from contact callbacks; they reach Box2D at once
// when the body exists and are kept for when it is created. The body is created when the
// component is first enabled on a shown object (so a template's copy gets its own), disabled
// while the object is hidden, and removed with the component or its object.

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace zumbrel {

class Collider2D;
class PhysicsWorld;

enum class BodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Behaviour<Rigidbody2D> {
public:
    Rigidbody2D() = default;

    BodyType2D bodyType() const { return type_; }
    void setBodyType(BodyType2D type);
    bool isDynamic() const { return type_ == BodyType2D::Dynamic; }

    // Mass: an explicit value (1 by default), or derived from the colliders'
    // densities with useAutoMass. Kinematic and static bodies report their set mass.
    float mass() const;
    void setMass(float mass);
    bool useAutoMass() const { return autoMass_; }
    void setUseAutoMass(bool autoMass);

    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    // Continuous collision detection (Box2D's bullet flag): no tunnelling through other moving
    // bodies either. Dynamic bodies never tunnel through static ones in any case.
    bool continuousCollision() const { return continuous_; }
    void setContinuousCollision(bool continuous);

    // A kinematic body makes contacts with dynamic bodies only, unless this is set;
    // then it also reports (without any push) the contacts and triggers it has with static
    // colliders and other kinematic bodies — a kinematic bullet entering a static trigger zone.
    bool useFullKinematicContacts() const { return fullKinematicContacts_; }
    void setUseFullKinematicContacts(bool full);

    // Constraints. Frozen position axes are emulated: the velocity component is zeroed before
    // each step and the coordinate restored after it, so contacts cannot push along it.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    bool freezePositionX() const { return freezeX_; }
    void setFreezePositionX(bool freeze);
    bool freezePositionY() const { return freezeY_; }
    void setFreezePositionY(bool freeze);

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float angularVelocity() const; // degrees per second, counter-clockwise
    void setAngularVelocity(float degreesPerSecond);

    // A force applied over the next physics step: that step changes the velocity by F / m × dt
    // (plus gravity and drag). Forces added before one step add up.
    void addForce(Vec2 force);
    // Changes the velocity by J / m at once.
    void addImpulse(Vec2 impulse);
    // Moves to the point during the next step by giving the body the velocity that gets it there
    // (so it pushes what is in the way); the velocity from before is restored after the step.
    void movePosition(Vec2 position);
    void moveRotation(float degrees);

    // The body's pose (the object's when there is no body yet). setPosition teleports.
    Vec2 position() const;
    void setPosition(Vec2 position);
    float rotation() const;
    void setRotation(float degrees);

    bool isAwake() const;
    void sleep();
    void wakeUp();

    // Engine and test access.
    b2Body* body() const { return link_.body; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    b2Body* ensureBody();
    // Removes the body. Colliders that were on it move to the next body up the hierarchy, or
    // become static, when `handOver` is set.
    void releaseBody(bool handOver);
    void adoptColliders();
    void refreshMass();
    static int depthOf(const GameObject* obj);

    BodyType2D type_ = BodyType2D::Dynamic;
    float mass_ = 1;
    bool autoMass_ = false;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    bool continuous_ = false;
    bool freezeRotation_ = false;
    bool freezeX_ = false;
    bool freezeY_ = false;
    bool fullKinematicContacts_ = false;
    Vec2 velocity_;              // kept while there is no body
    float angularVelocity_ = 0;  // degrees per second, likewise

    // The Box2D side. A copy (template instantiation) starts without any: the clone makes its
    // own body when it is enabled.
    struct Link {
        PhysicsWorld* world = nullptr;
        b2Body* body = nullptr;
        Vec2 syncedPosition;   // the object's pose when the body was last synced with it
        float syncedRotation = 0;
        uint64_t syncedStamp = 0;  // the object's worldStamp then (0: never)
        Vec2 bodyPosition;     // the body's pose when it was last written to the object
        float bodyAngle = 0;
        Vec2 pendingForce;
        bool hasMove = false;
        Vec2 moveTarget;
        bool hasMoveRotation = false;
        float moveRotationTarget = 0;
        Vec2 velocityBeforeMove;
        float angularVelocityBeforeMove = 0;
        Vec2 frozenPosition;
        int depth = 0;
        bool adopting = false;
        bool dying = false;
        bool warnedNoWorld = false;

        Link() = default;
        Link(const Link&) : Link() {}
        Link& operator=(Link&&) = default;
    };
    Link link_;
};

} // namespace zumbrel
