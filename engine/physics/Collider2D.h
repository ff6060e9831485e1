#pragma once
// The base of the 2D colliders. A collider is one or more Box2D fixtures on the body of its
// object's Rigidbody2D, or of the nearest ancestor that has one; a collider with no body above it
// is static and gets a static body of its own, which follows the object when game code moves it.
//
// The outline follows the object's lossy scale when the fixtures are made: when the collider is
// enabled on a shown object, and when it is rebuilt (changing the shape, offset or trigger flag
// rebuilds; call rebuild() after scaling or re-parenting the object). A disabled collider, or
// one on a hidden object, has no fixtures and touches nothing.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/Bounds2D.h"

class b2Body;
class b2Fixture;

namespace zumbrel {

class PhysicsWorld;
class Rigidbody2D;
class ShapeBuilder;

class Collider2D : public Component {
public:
    Collider2D() = default;

    bool isTrigger() const { return trigger_; }
    void setIsTrigger(bool trigger);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
    float density() const { return density_; }
    void setDensity(float density);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);

    // The world box around the collider as it is now.
    Bounds2D bounds();
    // Whether the two colliders' shapes overlap now (within Box2D's skin of about a centimetre).
    // Geometric, so it also answers for pairs that never make contacts (two static colliders);
    // colliders on the same body never touch each other. False when either has no fixtures.
    bool isTouching(Collider2D* other);
    bool isTouchingAnything();
    bool overlapPoint(Vec2 point);

    // The body this collider is a part of; null for a static collider without one.
    Rigidbody2D* attachedRigidbody() const { return link_.rigidbody; }
    // Makes the fixtures again from the current outline, scale and placement.
    void rebuild();

    // Engine and test access.
    const std::vector<b2Fixture*>& fixtures() const { return link_.fixtures; }
    b2Body* body() const { return link_.body; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    // The outline in the object's local units; offset and scale are applied by the builder.
    virtual void buildShapes(ShapeBuilder& builder) const = 0;
    // For setters of derived shapes.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    void attach();
    void detach();
    Rigidbody2D* findRigidbody() const;
    bool attached() const { return link_.body != nullptr; }
    // Teleports the body this collider sits on if its object moved.
    void syncBody();

    bool trigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;
    Vec2 offset_;

    struct Link {
        PhysicsWorld* world = nullptr;
        b2Body* body = nullptr;       // the body the fixtures are on
        bool ownsBody = false;        // a static body made for this collider alone
        Rigidbody2D* rigidbody = nullptr;
        std::vector<b2Fixture*> fixtures;
        Vec2 syncedPosition;          // own static body: the object's pose when last synced
        float syncedRotation = 0;
        uint64_t syncedStamp = 0;     // the object's worldStamp then (0: never)
        bool warned = false;

        Link() = default;
        Link(const Link&) : Link() {}
        Link& operator=(Link&&) = default;
    };
    Link link_;
};

} // namespace zumbrel
