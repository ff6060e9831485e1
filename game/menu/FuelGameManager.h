#pragma once
// The fuel mini-game: five targets on an arc, a pointer swinging over them, a shot at the one it
// points at, and after a rewarded ad ten fuel per point of that target. The manager lives on the
// hub (its buttons' operations are there from the start); the panel's FuelGamePanel starts a turn
// each time the panel is shown and ends it when it is hidden.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Tween.h"

namespace zumbrel {

// One target. The pointer touches it while it points within `halfWidth` degrees of `angle`
// (the pointer's turn that aims at the target's centre).
struct Hittable {
    Ref<GameObject> hittableObject;
    float angle = 90;
    float halfWidth = 10;
    int reward = 1;  // the fuel paid is reward x 10
};

class FuelGameManager : public Behaviour<FuelGameManager> {
public:
    static constexpr float kStartAngle = 130;
    static constexpr float kEndAngle = 55;

    std::vector<Hittable> hittableObjects;
    Ref<GameObject> panel;  // the hub's fuelGamePanel
    Ref<GameObject> arrow, ball, buttonProtector, closeButton, notLoadedYet, hitEffect;
    Vec2 ballPos;
    bool shotted = false;
    int currentHittable = -1;  // index into hittableObjects, -1 for none
    RoutineHandle hittableAnimCR, arrowCR;
    TweenPtr arrowSeq;

    void awake() override;
    void update() override;

    // The panel was shown / hidden.
    void startTurn();
    void endTurn();
    void checkCollider();
    void shotbutton();
    void close();
    // The turn's ad was closed before its reward: back to where the turn began (the ball and the
    // level start bar), with no menu ad right after the one just closed.
    void leaveUnpaid();
    void afterAdProcess();
    void appear();
    void hittableAnim();
    void startArrow();
    void stopArrowMove();
    void shotAction();
    void appearAndDisappear(GameObject* obj, float time);

    // The target the pointer touches at `angle`; when several do, the last in list order; -1 when
    // none does.
    static int touchedTarget(float angle, const std::vector<Hittable>& targets);

private:
    Routine hittableAnimProcess();
    Routine arrowMove();
    bool turnRunning_ = false;
};

// On the fuel mini-game's panel: a turn per showing.
class FuelGamePanel : public Behaviour<FuelGamePanel> {
public:
    Ref<FuelGameManager> manager;
    void onEnable() override;
    void onDisable() override;
};

} // namespace zumbrel
