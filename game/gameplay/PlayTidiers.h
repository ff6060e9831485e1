#pragma once
// Small contact and start handlers that tidy play up: a spear picks up the collectable it
// touches, fallen building pieces are removed where they land, and effects remove themselves
// after a delay.

#include "engine/Component.h"

namespace zumbrel {

// On a collectable: touched by a spear, it is collected.
class CollectableListener : public Behaviour<CollectableListener> {
public:
    void onCollisionEnter2D(const Collision2D& collision) override;
};

// A trigger under the play: a building's piece that falls into it is destroyed.
class ParticleDestroyer : public Behaviour<ParticleDestroyer> {
public:
    int removed = 0;
    void onTriggerEnter2D(Collider2D* other) override;
};

// Destroys its object `destroyTime` seconds of game time after it starts (0: 3 s).
class TimeAndDestroy : public Behaviour<TimeAndDestroy> {
public:
    float destroyTime = 0;

    void start() override;

private:
    Routine countdown();
};

} // namespace zumbrel
