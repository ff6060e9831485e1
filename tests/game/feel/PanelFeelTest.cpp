// Panel entrances and rules: the staggered entrance and its delayed variant, the booster offer's
// gift count and late button, the rank count of the level-complete panel and the ball freeze.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PermData.h"
#include "game/core/PopupController.h"
#include "game/level/LevelGenerator.h"
#include "game/gameplay/PlayFixture.h"
#include "game/menu/PanelBehaviours.h"

using namespace zumbrel;
using zumbrel::test::PlayFixture;

namespace {

class PanelFeelTest : public PlayFixture {
protected:
    // A null parent leaves the object without one, as the panels and covers built here need.
    GameObject* uiObject(const std::string& name, GameObject* parent) {
        GameObject* o = scene->createObject(name);
        o->addComponent<RectTransform>();
        if (parent) o->setParent(parent, false);
        return o;
    }
    float scaleOf(GameObject* o) { return o->localScale().x; }

    // A hidden panel with three objects and a continue button under the given entrance.
    template <typename Entrance>
    Entrance* entrancePanel(std::vector<GameObject*>& objs, GameObject*& cont) {
        GameObject* panel = uiObject("testPanel", nullptr);
        // Switched off before the entrance is added, so that the entrance does not start with an
        // empty object list. The test starts it with setActive(true), once the objects, the button
        // and any delay are set.
        panel->setActive(false);
        auto* e = panel->addComponent<Entrance>();
        for (int i = 0; i < 3; ++i) {
            objs.push_back(uiObject("o" + std::to_string(i), panel));
            e->objects.emplace_back(objs.back());
        }
        cont = uiObject("cont", panel);
        e->continueButton = cont;
        return e;
    }
};

} // namespace

TEST_F(PanelFeelTest, ThreeObjectsGrowInTurnAndTheButtonInTheNextSlot) {
    startLevel(3);
    std::vector<GameObject*> o;
    GameObject* cont = nullptr;
    auto* e = entrancePanel<PanelOpenAnim>(o, cont);
    e->gameObject()->setActive(true);
    // Checked before any time has run: activating the panel must already set the scale to 0, or
    // the object would show at full size before growing.
    EXPECT_EQ(scaleOf(o[0]), 0.0f);
    // Each grows over 0.3 s from its slot: 0, 0.2, 0.4, and the button at 0.6.
    runner->runSeconds(0.15);
    // At 0.15 s the first object is halfway through its growth and the second still has 0.05 s to
    // wait. The next two checks, 0.2 s apart, meet the following objects at the same point of
    // their slots.
    EXPECT_GT(scaleOf(o[0]), 0.0f);
    EXPECT_EQ(scaleOf(o[1]), 0.0f);
    runner->runSeconds(0.2);  // 0.35
    EXPECT_GT(scaleOf(o[1]), 0.0f);
    EXPECT_EQ(scaleOf(o[2]), 0.0f);
    runner->runSeconds(0.2);  // 0.55
    EXPECT_GT(scaleOf(o[2]), 0.0f);
    EXPECT_EQ(scaleOf(cont), 0.0f);
    runner->runSeconds(0.2);  // 0.75
    EXPECT_GT(scaleOf(cont), 0.0f);
    // Brings the time to 1.05 s, past the 0.9 s at which the button, starting at 0.6 s, has
    // finished growing.
    runner->runSeconds(0.3);
    for (GameObject* x : {o[0], o[1], o[2], cont}) EXPECT_NEAR(scaleOf(x), 1.0f, 1e-4f);
}

TEST_F(PanelFeelTest, TheDelayedEntranceBringsTheButtonAtItsDelay) {
    startLevel(3);
    std::vector<GameObject*> o;
    GameObject* cont = nullptr;
    auto* e = entrancePanel<OpenDelayer>(o, cont);
    // Set while the panel is still off, so the entrance starts with this delay.
    e->continueDelay = 2;
    e->gameObject()->setActive(true);
    // The button is checked just before its 2 s and again at 2.35 s, when it must be fully grown;
    // the last object has long finished by then.
    runner->runSeconds(1.95);
    EXPECT_NEAR(scaleOf(o[2]), 1.0f, 1e-4f);
    EXPECT_EQ(scaleOf(cont), 0.0f);
    runner->runSeconds(0.4);
    EXPECT_NEAR(scaleOf(cont), 1.0f, 1e-4f);
}

TEST_F(PanelFeelTest, TheBoosterOfferCountsEachShowingAndHoldsItsButtonBack) {
    startLevel(3);
    GameObject* offer = hub().levelEndBooster.get();
    // The button and count checks below rely on this variant of the offer being the one in the
    // hub.
    ASSERT_NE(offer->find("LevelEndBooster3"), nullptr);
    PopupController& popups = *hub().popupController;
    const int before = popups.giftpanel;
    offer->setActive(true);
    GameObject* cont = offer->findDeep("continueButton");
    runner->runSeconds(1.0);
    EXPECT_EQ(scaleOf(cont), 0.0f) << "NO THANKS waits";
    runner->runSeconds(1.0);
    EXPECT_NEAR(scaleOf(cont), 1.0f, 1e-4f);
    offer->setActive(false);
    // Hiding and showing the same offer counts again, so with the first showing the total rises by
    // two: the count follows activations, not panels created.
    offer->setActive(true);
    EXPECT_EQ(popups.giftpanel, before + 2);
}

TEST_F(PanelFeelTest, TheRankCountsDownFromFiftyBehindAndSlowsToTheRank) {
    struct Case {
        int rank;
        std::vector<std::string> last;  // the texts that end the count
    };
    // Rank 0 has no number to count to and ends on a dash. Rank 7 starts from 7 + 50 = 57 and ends
    // with the six texts listed.
    for (const Case& c : {Case{0, {"# - "}}, Case{7, {"#12", "#11", "#10", "#9", "#8", "#7"}}}) {
        startLevel(3);
        hub().permData->rankVal = c.rank;
        GameObject* panel = hub().levelGenerator->levelCompPanel4.get();
        Text* rank = panel->findDeep("rankVal")->getComponent<Text>();
        panel->setActive(true);
        std::vector<std::string> texts;
        std::vector<double> held;
        double since = 0;
        for (int frame = 0; frame < 60 * 8; ++frame) {
            // Reads the label once a frame and keeps a text when it differs from the last one. The
            // first entry is what the label held before the count, which is why #57 is expected at
            // index 1.
            if (texts.empty() || rank->text != texts.back()) {
                // held runs one entry behind texts: held[i] tells how long texts[i] stood, and the
                // final text gets no entry. The last five entries therefore belong to 12, 11, 10,
                // 9 and 8. The tolerance of 0.04 s allows for about two frames of sampling error.
                if (!texts.empty()) held.push_back(since);
                texts.push_back(rank->text);
                since = 0;
            }
            runner->step();
            since += 1.0 / 60.0;
        }
        ASSERT_GE(texts.size(), c.last.size());
        EXPECT_EQ(std::vector<std::string>(texts.end() - static_cast<long>(c.last.size()), texts.end()), c.last);
        if (c.rank == 0) continue;
        EXPECT_EQ(texts[1], "#57");
        // 12 down to 8 each held 0.3 s (7 is the last and stays).
        for (size_t i = held.size() - 5; i < held.size(); ++i) EXPECT_NEAR(held[i], 0.3, 0.04) << texts[i];
    }
}

TEST_F(PanelFeelTest, AFreezeWithoutLetGoKeepsTheBallFrozen) {
    startLevel(3);
    for (const bool letGo : {false, true}) {
        GameObject* cover = uiObject("cover", nullptr);
        cover->setActive(false);
        // Added while the cover is off, so the flag is set before the cover first shows and
        // freezes the ball.
        cover->addComponent<PlayerMoveController>()->letMoveOnDisable = letGo;
        // Needed on each round, because the round without letting go leaves the ball frozen.
        ball().movable = true;
        cover->setActive(true);
        EXPECT_FALSE(ball().movable);
        cover->setActive(false);
        EXPECT_EQ(ball().movable, letGo);
        GameObject::destroy(cover);
        // Lets the destroyed cover go before the next round builds its own.
        runner->step();
    }
}

TEST_F(PanelFeelTest, TheLevelCompletePanelBringsInItsEarningsThenTheOfferAndItsCursor) {
    startLevel(3);
    hub().giftpackOn = true;
    // The plain panel (the hub may have put a variant in its place).
    GameObject* panel = scene->find("levelCompPanel3End");
    GameObject* earned = panel->findDeep("earnedPanel");
    GameObject* offer = panel->findDeep("multiplierPanel");
    GameObject* cursor = panel->findDeep("cursor");
    panel->setActive(true);
    EXPECT_FALSE(cursor->activeSelf());
    runner->runSeconds(0.25);
    EXPECT_EQ(scaleOf(earned), 0.0f) << "the earnings come at 0.3 s";
    runner->runSeconds(0.5);  // 0.75: the earnings are in, the offer is growing
    // The earnings settle at 0.9 when the offer shares the panel and at 0.7 when they stand alone,
    // so full growth here is not a scale of 1.
    EXPECT_NEAR(scaleOf(earned), 0.9f, 1e-4f);
    EXPECT_GT(scaleOf(offer), 0.0f);
    EXPECT_FALSE(cursor->activeSelf());
    runner->runSeconds(0.3);  // 1.05: the offer is in, so is its cursor
    EXPECT_NEAR(scaleOf(offer), 1.0f, 1e-4f);
    EXPECT_TRUE(cursor->activeSelf());

    // Without the gift pack only the earnings show, at once, and no offer.
    panel->setActive(false);
    // Changed while the panel is hidden, because the choice between the two layouts is made when
    // it is shown.
    hub().giftpackOn = false;
    panel->setActive(true);
    // Two frames are enough because nothing is staggered in this layout; waiting longer would hide
    // a delay that should not be there.
    runner->step(2);
    EXPECT_NEAR(scaleOf(earned), 0.7f, 1e-4f);
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_FALSE(cursor->activeSelf());
}
