#pragma once
// Coin bursts shown when gold is paid. The effect object's first child is the centre, the other
// children mark where the coins fly. GoldEffecter pops the coins where they land;
// GoldEffector2 sends them on to `flyArea` (the gold counter) and hides itself after 1.5 s.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zumbrel {

class GoldEffecter : public Behaviour<GoldEffecter> {
public:
    void onEnable() override;

protected:
    void burst(bool point, float full, GameObject* fly);
    // The coin for one marker, placed at the centre; null without a template.
    GameObject* spawnCoin(GameObject* centre, float scale, bool point);
    static Vec3 offsetOf(GameObject* centre, GameObject* marker);

private:
    // The coins still flying live under the effect too; they are never markers, or every burst
    // would send a coin to each coin of the bursts before it.
    std::vector<Ref<GameObject>> coins_;
    bool isCoin(const GameObject* obj) const;
};

class GoldEffector2 : public Behaviour<GoldEffector2, GoldEffecter> {
public:
    // The hub's point template instead of coins, at 1.2 times the size.
    bool point = false;
    Ref<GameObject> flyArea;

    void onEnable() override;
};

} // namespace zumbrel
