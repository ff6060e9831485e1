#pragma once
// A spin wheel: an arrow turns over a ring of segments and the claim button always shows what the
// segment under it pays; claiming stops the arrow and pays that through a rewarded ad. One
// component per wheel (level end, booster level end, retry, menu). Which segment is under the
// arrow is decided by the overlap of the arrow tip's box with the segments' boxes on screen, so
// the odds are the segments' sizes.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/Hook.h"
#include "game/core/RewardedPlacement.h"

namespace zumbrel {

class SpinManager : public Behaviour<SpinManager> {
public:
    Ref<GameObject> spinner;      // the turning arrow
    Ref<GameObject> claimTextTM;  // the claim amount
    Ref<GameObject> goldIcon;
    Ref<GameObject> boosterText;  // shown instead of the amount over a booster segment
    float speed = 12;
    bool movable = false;
    // The segments, by what they pay (see checkCollider).
    std::vector<Ref<GameObject>> collider1x, collider2x, collider2xNew, collider3x, collider300, collider4x,
        collider400, collider5x, collider500;
    Ref<GameObject> ownCollider;  // the arrow's tip
    // What the claim reads over each booster segment of collider2x (the booster's name).
    std::vector<std::string> boosterTitles;
    bool isRetry = false;     // on the retry panel: small amounts
    bool stayInGame = false;  // used during play
    bool v2 = false;          // has booster segments
    bool istisna = false;     // the menu wheel: its own multipliers
    int istisnaVal = 10, istisna200Val = 2, istisna100Val = 1;
    RewardedPlacement currentRewardLevelEnd = RewardedPlacement::none;
    // The gold amount the last claim asked an ad for (what its reward pays).
    int claimedAmount = 0;
    bool isBooster = false;
    Ref<GameObject> nofillAlert;
    double anOldTime = 0;
    // Claimed with an ad ready: the wheel has stopped for good until it is shown again.
    bool claimed = false;
    // The base amount: the level-end earning, 100.
    int levelEndEarn = 100;

    // The menu's own wheel panel, whose wheel closes it when claimed (plugged in at set-up by
    // game/flow).
    struct Hooks {
        std::function<GameObject*()> menuWheelPanel;
        std::function<void()> closeMenuWheel;
        // A paid wheel leads on: from the retry panel the level is retried with no ad, from a
        // level's end the gift step follows.
        std::function<void()> retryAfterWheel;
        std::function<void()> giftAfterWheel;
    } hooks;

    void awake() override;
    void onEnable() override;
    void update() override;

    // The amount of the segment under the arrow (100 over none); with `withControl` the test
    // runs at most every 0.05 s.
    int checkCollider(int withControl);
    void claim();
    void waitAndStartTrigger(int val);
    void modifyGold(int kind);
    // The segment under the arrow now ("" over none), for the driver.
    std::string segmentUnderArrow() const;
    // The first wheel shown in the scene, or null.
    static SpinManager* shownWheel(Scene* scene);

private:
    struct Hit {
        GameObject* segment = nullptr;
        int list = -1;
    };
    Hit underArrow() const;
    // What the claim button shows now: the segment whose amount (or booster) was written last.
    Ref<GameObject> shownSegment_;
    int shownList_ = -1;
    int shownAmount_ = 100;
    int amountOf(const Hit& hit) const;
    Routine claimProcess(int amount, RewardedPlacement placement);
    void easeToSegment(GameObject* segment);
};

// The menu's wheel: when shown, writes the remote amounts on its segments and sets its arrow's
// wheel to the menu's multipliers and speed.
class MainWheelController : public Behaviour<MainWheelController> {
public:
    Ref<GameObject> wheel;  // has the SpinManager
    Ref<GameObject> maxRewardText;
    std::vector<Ref<GameObject>> reward200Txt, reward100Txt;

    void onEnable() override;
};

} // namespace zumbrel
