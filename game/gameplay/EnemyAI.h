#pragma once
// Every enemy, boss and castle king carries one. The level layout reads and tunes these fields;
// waking, turning, firing and taking hits come with the combat work.

#include "engine/Component.h"

namespace zumbrel {

class EnemyAI : public Behaviour<EnemyAI> {
public:
    float rotSpeed = 90;
    float moveSpeed = 5;
    Vec2 movement;
    Ref<GameObject> namlu, namlu2, namlu3, namlu4;
    Ref<GameObject> firePoint, firePoint2, firePoint3, firePoint4;
    int namluCount = 1;
    Ref<GameObject> bullet;
    int damage = 0;
    int health = 1;
    float timeBtwShots = 0;
    float startTimeBtwShots = 2;
    float bulletSpeed = 4;
    bool disableFire = false;
    bool active = false;
    bool tutorial = false;
};

} // namespace zumbrel
