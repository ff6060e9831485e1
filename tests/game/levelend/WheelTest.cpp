/*
 * Checks that the reward wheels and the sliding multiplier bar pay what they showed when they
 * stopped. Wheel tests show a panel and mostly set the arrow by hand over a chosen segment;
 * checkCollider() then turns its position into an amount or a booster and writes that on the
 * button. The bar's cursor is left to sweep by itself. A claim stops the movement and requests a
 * rewarded ad, and gold is added only after that ad completes, so the shown text is read at the
 * stop and compared with the later payment.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/levelend/LevelEndFixture.h"
#include "game/rewards/MultiplierManager.h"
#include "game/rewards/SpinManager.h"
#include "game/ads/AdPolicy.h"
#include "game/gameplay/GoldManager.h"

using namespace zumbrel;
using zumbrel::test::LevelEndFixture;

namespace {

class WheelTest : public LevelEndFixture {
protected:
    static SpinManager* wheelOn(const Ref<GameObject>& panel) {
        GameObject* p = panel.get();
        // A panel that is gone and a panel without a wheel both give null.
        return p ? p->getComponentInChildren<SpinManager>(true) : nullptr;
    }
    // The first segment of `list`, by the lists of the wheel.
    static GameObject* segment(SpinManager& w, const std::string& list, size_t index = 0) {
        // A name that matches none of the first five lists selects the 5x list. An index past the
        // end gives null, which aimAt() reports as a failure.
        std::vector<Ref<GameObject>>* l = list == "1x"      ? &w.collider1x
                                          : list == "2x"    ? &w.collider2x
                                          : list == "2xNew" ? &w.collider2xNew
                                          : list == "3x"    ? &w.collider3x
                                          : list == "4x"    ? &w.collider4x
                                                            : &w.collider5x;
        return index < l->size() ? (*l)[index].get() : nullptr;
    }
    // The arrow stopped over the middle of `seg`.
    static void aimAt(SpinManager& w, GameObject* seg) {
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_NE(seg, nullptr);
        const Vec2 at = seg->getComponent<RectTransform>()->anchoredPosition;
        // The wheel is stopped first, or its next frame would turn the arrow away from the
        // segment.
        w.movable = false;
        // Zero points up and positive angles run counterclockwise, hence the negated x: a segment
        // at (0, 100) gives 0 degrees, one at (-100, 0) gives 90 and one at (100, 0) gives -90.
        w.spinner->setLocalRotation(std::atan2(-at.x, at.y) * 180.0f / 3.14159265f);
    }
    // Shows `panel` and stops its wheel over the segment; returns the wheel.
    // The plain retry panel, whichever retry panel the remote values put in use.
    Ref<GameObject> plainRetry() { return Ref<GameObject>(scene->find("retryPanel")); }
    // The step after showing the panel comes before the aiming, so that nothing the wheel does in
    // its first frame can move the arrow off the segment.
    SpinManager& stopOver(const Ref<GameObject>& panel, const std::string& list, size_t index = 0) {
        panel->setActive(true);
        runner->step();
        SpinManager* w = wheelOn(panel);
        EXPECT_NE(w, nullptr);
        aimAt(*w, segment(*w, list, index));
        return *w;
    }
};

} // namespace

TEST_F(WheelTest, EachWheelClaimsItsSegmentsAmount) {
    boot();
    play(3);
    struct Case {
        bool retry;
        const char* list;
        int amount;
    };
    // The retry wheel pays in tens; the level-end wheel in hundreds of the level-end earning.
    const Case cases[] = {{true, "1x", 10},     {true, "2xNew", 20},   {true, "3x", 30},     {true, "4x", 40},
                          {false, "1x", 100},   {false, "2xNew", 200}, {false, "3x", 300},   {false, "4x", 400},
                          {false, "5x", 500}};
    for (const Case& c : cases) {
        const Ref<GameObject> panelRef = c.retry ? plainRetry() : gen().levelCompPanelWheel;
        SpinManager& w = stopOver(panelRef, c.list);
        // The returned amount, the text on the button and the segment's own report must agree,
        // since the player sees one and is paid another.
        EXPECT_EQ(w.checkCollider(0), c.amount) << c.list << (c.retry ? " on the retry wheel" : "");
        EXPECT_EQ(textOf(w.claimTextTM.get()), std::to_string(c.amount));
        EXPECT_EQ(w.segmentUnderArrow(), std::to_string(c.amount));
        // Several cases share one panel, so it is hidden here and shown afresh for the next
        // segment.
        panelRef->setActive(false);
    }
}

TEST_F(WheelTest, OverNoSegmentAClaimPaysAHundredAndLeavesTheText) {
    boot();
    play(3);
    SpinManager& w = stopOver(gen().levelCompPanelWheel, "3x");
    // This first check puts 300 on the button. The later claim over no segment returns 100, so a
    // text still at 300 proves that it was left alone.
    ASSERT_EQ(w.checkCollider(0), 300);
    // The tip pulled into the hub, where no segment reaches.
    w.ownCollider->getComponent<RectTransform>()->anchoredPosition = {0, 0};
    EXPECT_EQ(w.checkCollider(0), 100);
    EXPECT_EQ(textOf(w.claimTextTM.get()), "300");
    EXPECT_EQ(w.segmentUnderArrow(), "");
}

TEST_F(WheelTest, TheArrowTurnsWhileShownAndAClaimStopsItOnWhatItShowed) {
    boot({}, true);
    play(3);
    gen().levelCompPanelWheel->setActive(true);
    SpinManager& w = *wheelOn(gen().levelCompPanelWheel);
    // Half a second at full speed turns 270 degrees, negative because it runs clockwise. The
    // tolerance of 20 degrees is about 0.04 s of turning.
    const float start = w.spinner->localRotation();
    runner->runSeconds(0.5);
    // Clockwise at 540 degrees a second.
    EXPECT_NEAR(w.spinner->localRotation() - start, -270.0f, 20.0f);
    const int before = gold();
    press(gen().levelCompPanelWheel->findDeep("claimButton"));
    EXPECT_FALSE(w.movable);
    // The press has already stopped the arrow, so this text is final and is what the claim must
    // pay.
    const std::string shownText = textOf(w.claimTextTM.get());
    runner->runSeconds(0.5);
    EXPECT_EQ(w.claimedAmount, std::stoi(shownText));
    EXPECT_EQ(hub().adPolicy->currentPlacement, RewardedPlacement::spinner);
    // A second tap on the stopped wheel asks for nothing more.
    hub().adPolicy->currentPlacement = RewardedPlacement::none;
    press(gen().levelCompPanelWheel->findDeep("claimButton"));
    runner->runSeconds(0.5);
    EXPECT_EQ(hub().adPolicy->currentPlacement, RewardedPlacement::none);
    // The placement was cleared by hand to catch a second request. It has to be put back before
    // the ad completes, so that the reward still counts as the spinner's.
    hub().adPolicy->currentPlacement = RewardedPlacement::spinner;
    ASSERT_TRUE(network().completeShown());
    runner->step(2);
    EXPECT_EQ(gold(), before + std::stoi(shownText));
    EXPECT_EQ(textOf(w.claimTextTM.get()), shownText) << "the stopped arrow changes nothing";
}

TEST_F(WheelTest, WithNoAdReadyTheClaimShowsItsNoteAndTheArrowTurnsOn) {
    boot();
    play(3);
    gen().levelCompPanelWheel->setActive(true);
    runner->step();
    SpinManager& w = *wheelOn(gen().levelCompPanelWheel);
    press(gen().levelCompPanelWheel->findDeep("claimButton"));
    runner->runSeconds(0.2);
    EXPECT_TRUE(on(w.nofillAlert));
    EXPECT_TRUE(w.movable);
    // The longer wait would catch an ad that came up late, after the note.
    runner->runSeconds(1.5);
    EXPECT_FALSE(network().overlay().has_value());
}

TEST_F(WheelTest, ABoosterWheelOverMalletShowsTheBoosterAndRequestsIt) {
    boot({}, true);
    play(3);
    SpinManager& w = stopOver(gen().levelCompPanel2Wheel, "2x");
    ASSERT_EQ(segment(w, "2x")->name(), "musta");
    w.checkCollider(0);
    EXPECT_TRUE(w.isBooster);
    EXPECT_TRUE(on(w.boosterText));
    EXPECT_FALSE(on(w.claimTextTM));
    // Over a booster the wheel reports the segment object's name, while over gold it reports the
    // amount; the player reads a separate text, MALLET.
    EXPECT_EQ(w.segmentUnderArrow(), "musta");
    EXPECT_EQ(textOf(w.boosterText.get()), "MALLET");
    // The check above has set isBooster, and the claim therefore asks for the mallet's placement
    // instead of the spinner's.
    w.claim();
    runner->runSeconds(0.5);
    EXPECT_EQ(hub().adPolicy->currentPlacement, RewardedPlacement::levelEndMallet);
    EXPECT_EQ(hub().currentRewardLevelEnd, RewardedPlacement::levelEndMallet);
    // Back over gold, the amount comes back.
    aimAt(w, segment(w, "3x"));
    w.checkCollider(0);
    EXPECT_FALSE(w.isBooster);
    EXPECT_TRUE(on(w.claimTextTM));
}

TEST_F(WheelTest, TheMenuWheelWithTheDefaultsPaysThreeHundredOnItsSecondX2) {
    boot({}, true);
    buttons().openMainSpinner();
    runner->step(2);
    SpinManager& w = *wheelOn(buttons().mainSpinner);
    EXPECT_TRUE(w.istisna);
    EXPECT_EQ(w.speed, 15.0f) << "the menu's speed";
    // Index 1 picks the second 2xNew segment. On this wheel the amounts do not follow the
    // multipliers in the list names: 1x pays 200, this segment 300 and 3x 1000.
    aimAt(w, segment(w, "2xNew", 1));
    EXPECT_EQ(w.checkCollider(0), 300);
    aimAt(w, segment(w, "1x"));
    EXPECT_EQ(w.checkCollider(0), 200);
    aimAt(w, segment(w, "3x"));
    EXPECT_EQ(w.checkCollider(0), 1000);
    // The last check left 1000 on the button, so the arrow goes back and is checked again before
    // the claim; otherwise the 300 expected below would not be what the wheel showed.
    aimAt(w, segment(w, "2xNew", 1));
    w.checkCollider(0);  // what a frame of the turning wheel writes on its button
    const int before = gold();
    w.claim();
    runner->runSeconds(0.5);
    EXPECT_EQ(hub().adPolicy->currentPlacement, RewardedPlacement::inGameSpinner);
    ASSERT_TRUE(network().completeShown());
    runner->step(2);
    EXPECT_EQ(gold(), before + 300);
    runner->runSeconds(0.5);
    EXPECT_FALSE(on(buttons().mainSpinner)) << "the claim closes the menu wheel";
}

TEST_F(WheelTest, TheBarPaysAfterTheAdExactlyWhatItsClaimShowedWhenItStopped) {
    boot({}, true);
    play(3);
    hub().showLevelEndPanel();
    ASSERT_TRUE(waitFor(gen().levelCompPanel3End->name(), 3.0));
    // The bar grows in with the panel's entrance and its cursor comes once it is full size.
    runner->runSeconds(2.0);
    // The bar is looked up only after its entrance, since the search is for one that is shown.
    MultiplierManager* bar = MultiplierManager::shownBar(scene.get());
    ASSERT_NE(bar, nullptr);
    const float x0 = bar->gameObject()->localPosition().x;
    runner->runSeconds(0.3);
    EXPECT_NE(bar->gameObject()->localPosition().x, x0) << "the cursor sweeps";
    const int before = gold();
    press(gen().levelCompPanel3End->findDeep("showRewardedDouble"));
    EXPECT_TRUE(bar->selected);
    // Read between the stop and the ad, so a cursor that slipped on while the ad was up would make
    // the payment differ.
    const std::string shownText = textOf(bar->rewardText2.get());
    const float stoppedAt = bar->gameObject()->localPosition().x;
    runner->runSeconds(0.5);
    EXPECT_EQ(bar->gameObject()->localPosition().x, stoppedAt);
    ASSERT_TRUE(network().completeShown());
    runner->step(2);
    EXPECT_EQ(gold(), before + std::stoi(shownText));
    // The cursor still stands where it stopped, so the factor can be worked out again after the
    // payment and must give the same product.
    EXPECT_EQ(std::stoi(shownText), hub().goldManager->rewardAmount * bar->factorUnderCursor());
}

TEST_F(WheelTest, TheBarsCursorTurnsAtItsEnds) {
    boot();
    play(3);
    gen().levelCompPanel3End->setActive(true);
    runner->runSeconds(2.0);
    MultiplierManager* bar = MultiplierManager::shownBar(scene.get());
    ASSERT_NE(bar, nullptr);
    // The extremes start far outside the bar, so the first position read replaces both.
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 240; ++i) {
        runner->step();
        const float x = bar->gameObject()->localPosition().x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    // The sweep must come within 20 units of each end. On the left it may also overshoot by less
    // than 40: for an end at x = -200, the lowest position has to lie between -240 and -180.
    EXPECT_LT(minX, bar->leftMovePoint->localPosition().x + 20);
    EXPECT_GT(maxX, bar->rightMovePoint->localPosition().x - 20);
    EXPECT_GT(minX, bar->leftMovePoint->localPosition().x - 40) << "it never runs off the bar";
}

TEST_F(WheelTest, ACursorLandingExactlyOnAnEndTurnsThere) {
    boot();
    play(3);
    gen().levelCompPanel3End->setActive(true);
    runner->runSeconds(2.0);
    MultiplierManager* bar = MultiplierManager::shownBar(scene.get());
    ASSERT_NE(bar, nullptr);
    // Heading left, sitting exactly on the left end.
    bar->targetMovePoint = bar->leftMovePoint;
    // The distance to the target is now zero, so a turn that depended on passing the end would
    // leave the cursor stuck. Moving more than 50 units in 0.2 s shows that it turned and is
    // sweeping right.
    bar->gameObject()->setLocalPosition(bar->leftMovePoint->localPosition());
    runner->runSeconds(0.2);
    EXPECT_GT(bar->gameObject()->localPosition().x, bar->leftMovePoint->localPosition().x + 50);
}
