#pragma once
// Small behaviours that sit on panels and act when their panel is shown or hidden.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "game/core/PopMarker.h"

namespace zumbrel {

// Pops the object in: from nothing to a little over its resting scale, then back to it.
class OpenAnim : public Behaviour<OpenAnim> {
public:
    float scalex = 1, scaley = 1, scalez = 1;
    float speed = 0.3f;

    void onEnable() override;
};

// Holds the ball still while the panel covers play; optionally lets it go when the panel goes.
class PlayerMoveController : public Behaviour<PlayerMoveController> {
public:
    bool letMoveOnDisable = false;

    void onEnable() override;
    void onDisable() override;
};

// On the golden path's entry panel: the free entry is offered only once its wait has passed,
// and the waiting overlay's countdown is set up (`checkGPTime`).
class GolenPathPanel : public Behaviour<GolenPathPanel> {
public:
    Ref<GameObject> freeButton;
    // The entry for an ad: offered only while the free entry waits, so the card asks one thing.
    Ref<GameObject> adButton;

    void onEnable() override;
};

} // namespace zumbrel

namespace zumbrel {

class ParticleBurst;
class RectTransform;

// Grows a panel's objects in one after another (0.2 s apart, 0.3 s each); the continue button
// comes in the next slot after them.
class PanelOpenAnim : public Behaviour<PanelOpenAnim> {
public:
    static constexpr float kStagger = 0.2f;
    static constexpr float kGrow = 0.3f;

    std::vector<Ref<GameObject>> objects;
    Ref<GameObject> continueButton;
    float continueDelay = 0;  // kept with the panel; this one places the button by its objects

    void onEnable() override;

private:
    // The running entrance; a new showing stops the last one first.
    TweenPtr entrance_;
};

// As PanelOpenAnim, but the continue button comes after `continueDelay` seconds.
class OpenDelayer : public Behaviour<OpenDelayer> {
public:
    std::vector<Ref<GameObject>> objects;
    Ref<GameObject> continueButton;
    float continueDelay = 0;

    void onEnable() override;

private:
    // The running entrance; a new showing stops the last one first.
    TweenPtr entrance_;
};

// The rules of a panel that other parts of the game rely on: the level-end booster offers count
// towards the level end's popup limit and hold their continue button back for a moment.
class PanelObjectController : public Behaviour<PanelObjectController> {
public:
    Ref<GameObject> continueButton;
    bool useGeneric = false;
    float butonDelay = 1.5f;
    std::vector<Ref<GameObject>> disableOnEnable;
    std::vector<Ref<GameObject>> enableOnEnable;

    void onEnable() override;

private:
    // The running entrance; a new showing stops the last one first.
    TweenPtr entrance_;
    void delayContinue();
};

// Re-applies the chosen skin each time its panel shows.
class OpenSkinInit : public Behaviour<OpenSkinInit> {
public:
    void onEnable() override;
};

// Prepares the mission panel each time it shows.
class MissionController : public Behaviour<MissionController> {
public:
    void onEnable() override;
};

// The level-complete panel's entrance: progress, earnings, the multiplier offer and its cursor,
// then the continue button; without the gift pack only the earnings and the button show.
class LevelComp3Anim : public Behaviour<LevelComp3Anim> {
public:
    Ref<GameObject> progressArea, skinProgress, earnedPanel, multiplierPanel, multiplierButton, continueButton, cursor;
    bool plus = false;

    void onEnable() override;

private:
    // The running entrance; a new showing stops the last one first.
    TweenPtr entrance_;
};

// The level-complete panel with the world rank: the earnings and the button at once, the rank
// a moment later, counting down from fifty places behind to the player's rank.
class LevelComp4Anim : public Behaviour<LevelComp4Anim> {
public:
    Ref<GameObject> earnedVal, goldIcon, earnedText, rankVal, rankIcon, rankText, continueBut;
    Ref<GameObject> rankTextVal;
    RoutineHandle rankAnimCR;

    void onEnable() override;
    // Engine use and tests: the rank count routine.
    Routine rankAnim();

private:
    // The running entrance; a new showing stops the last one first.
    TweenPtr entrance_;
};

// Plays its particles only while they are inside a UI mask's rectangle.
class ParticleMaskController : public Behaviour<ParticleMaskController> {
public:
    Ref<GameObject> maskObject;
    Ref<GameObject> particlesObject;  // the particles' own object; its own when unset
    bool isPlaying = false;

    void start() override;
    void update() override;

private:
    RectTransform* maskRect_ = nullptr;
    ParticleBurst* particles_ = nullptr;
};

} // namespace zumbrel
