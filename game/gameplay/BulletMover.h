#pragma once
// An enemy bullet: flies straight, disappears when it leaves the frame the camera's removal
// markers span or when it hits anything, and makes the "wow" zones it crosses exclaim.

#include "engine/Component.h"
#include "engine/physics/Rigidbody2D.h"

namespace zumbrel {

class BulletMover : public Behaviour<BulletMover> {
public:
    Vec3 direction;
    float speed = 4;
    Ref<GameObject> destroyx1, destroyx2, destroyy1, destroyy2, destroypointy2trnmnt;

    void start() override;
    void update() override;
    void onCollisionEnter2D(const Collision2D& collision) override;
    void onTriggerEnter2D(Collider2D* other) override;

private:
    Ref<Rigidbody2D> body_;
    bool launched_ = false;
};

} // namespace zumbrel
