#include "game/gameplay/BulletMover.h"

#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/WowManager.h"
#include "game/level/LevelGenerator.h"

namespace zumbrel {

void BulletMover::start() {
    body_ = getComponent<Rigidbody2D>();
    Camera* cam = Camera::main(scene());
    if (!cam) return;
    GameObject* c = cam->gameObject();
    destroyx1 = c->find("destroypointx1");
    destroyx2 = c->find("destroypointx2");
    destroyy1 = c->find("destroypointy1");
    destroyy2 = c->find("destroypointy2");
    destroypointy2trnmnt = c->find("destroypointy2trnmnt");
}

void BulletMover::update() {
    GameObject* self = gameObject();
    // The first frame places the bullet where a frame of flight takes it; from then on a bullet
    // with a moving body flies by its velocity, so the physics step carries it (and sweeps it
    // against what it may hit) instead of a teleport every frame.
    Rigidbody2D* body = body_.get();
    if (!launched_ || !body || body->bodyType() == BodyType2D::Static) {
        self->setPosition(self->position() + direction * (speed * Time::deltaTime));
        launched_ = body != nullptr;
    }
    if (body && body->bodyType() != BodyType2D::Static) body->setVelocity(direction.xy() * speed);
    const Vec3 p = self->position();
    GlobalVariables& hub = theHub();
    const bool race = hub.levelMode == LevelMode::TournamentRace;
    GameObject* upper = race ? destroypointy2trnmnt.get() : destroyy2.get();
    if ((destroyx1 && p.x < destroyx1->position().x) || (destroyx2 && p.x > destroyx2->position().x) ||
        (destroyy1 && p.y < destroyy1->position().y) || (upper && p.y > upper->position().y))
        GameObject::destroy(self);
}

void BulletMover::onCollisionEnter2D(const Collision2D&) { GameObject::destroy(gameObject()); }

void BulletMover::onTriggerEnter2D(Collider2D* other) {
    GameObject* zone = other ? other->gameObject() : nullptr;
    if (!zone || !zone->compareTag("wow")) return;
    // A protector's own bullets start under the ball and fly up through its zone: no near miss.
    if (gameObject()->compareTag("allybullet")) return;
    theHub().wowManager->applyWow(zone->position());
}

} // namespace zumbrel
