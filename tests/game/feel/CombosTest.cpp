// The combo chain and its banner, near misses, and the tidy-up of fallen pieces and effects, in
// a level in play on simulated clocks (the chain's clocks are real time, simulated here too).

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Text.h"
#include "game/gameplay/ComboManager.h"
#include "game/gameplay/WowManager.h"
#include "game/level/LevelGenerator.h"
#include "game/gameplay/BulletMover.h"
#include "game/gameplay/PlayFixture.h"
#include "game/gameplay/PlayTidiers.h"

using namespace zumbrel;
using zumbrel::test::PlayFixture;

namespace {

class CombosTest : public PlayFixture {
protected:
    ComboManager& combos() { return *hub().combManager; }
    // Needs a live object that carries a Text; neither is checked.
    std::string textOf(const Ref<GameObject>& o) { return o->getComponent<Text>()->text; }
    // Waits first and then hits, so seconds is the gap since the previous hit when calls follow
    // one another directly.
    void hitAfter(double seconds) {
        runner->runSeconds(seconds);
        combos().combo();
    }
};

} // namespace

TEST_F(CombosTest, DoubleAfterOneSecondThenTheRankWordOfThree) {
    startLevel(3);
    // The first hit sets the chain to 1 and shows nothing. The second, a second later, makes it 2
    // and brings up the banner with a word instead of the number.
    combos().combo();
    EXPECT_EQ(combos().val, 1);
    EXPECT_FALSE(combos().appeared) << "one hit is no combo";
    hitAfter(1.0);
    EXPECT_EQ(combos().val, 2);
    EXPECT_EQ(textOf(combos().text), "DOUBLE");
    EXPECT_TRUE(combos().appeared);
    hitAfter(1.0);
    EXPECT_EQ(textOf(combos().text), "3");
    // The highest row whose start is at most 3.
    const auto& rows = combos().comboDatas;
    // Searching from the back gives the highest matching row because the rows ascend by startVal:
    // a row starting above 3 is passed over and the first one at or below 3 is taken.
    auto best = std::find_if(rows.rbegin(), rows.rend(), [](const ComboData& d) { return d.startVal <= 3; });
    ASSERT_NE(best, rows.rend());
    EXPECT_EQ(textOf(combos().subText), best->comboText);
    EXPECT_EQ(combos().getProperComboData()->startVal, 3);
    // The banner grows in over real time and settles at 1.
    runner->runSeconds(0.5);
    EXPECT_NEAR(combos().comboobj->localScale().x, 1.0f, 1e-3f);
}

TEST_F(CombosTest, AHitFourSecondsLateEndsTheChainAndTheNextStartsAtOne) {
    startLevel(3);
    combos().combo();
    hitAfter(1.0);
    ASSERT_EQ(combos().val, 2);
    // Four seconds is too long a gap, so this hit takes the chain from 2 to 0 and is not counted
    // itself. The hit half a second later is the one that makes 1.
    hitAfter(4.0);
    EXPECT_EQ(combos().val, 0) << "the late hit only closes the chain";
    EXPECT_TRUE(combos().informedCombos.empty());
    hitAfter(0.5);
    EXPECT_EQ(combos().val, 1);
}

TEST_F(CombosTest, RacesAndTheRemoteSwitchKeepTheChainStill) {
    struct Case {
        bool comboOn;
        bool race;
    };
    // Either condition is enough to stop the count: the switch off in a normal level, or a race
    // with the switch on. Otherwise two hits half a second apart would make 2.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        startLevel(3);
        hub().comboOn = c.comboOn;
        hub().levelMode = c.race ? LevelMode::TournamentRace : LevelMode::Normal;
        combos().combo();
        hitAfter(0.5);
        EXPECT_EQ(combos().val, 0) << "comboOn " << c.comboOn << " race " << c.race;
        // Puts the mode back so that the next startLevel does not begin as a race.
        hub().levelMode = LevelMode::Normal;
    }
}

TEST_F(CombosTest, TheBannerHidesThreeSecondsAfterItLastShowed) {
    startLevel(3);
    combos().combo();
    hitAfter(0.5);
    // The banner came up with the second hit. It is still there 2.5 s later and gone at 3.5 s,
    // which brackets the three seconds.
    runner->runSeconds(2.5);
    EXPECT_TRUE(combos().appeared);
    runner->runSeconds(1.0);
    EXPECT_FALSE(combos().appeared);
    EXPECT_GE(log.count("DISAPPEARED!"), 1u);
    // Leaves time for the shrinking to finish, since appeared turns false before the scale has to
    // be at 0.
    runner->runSeconds(0.5);
    EXPECT_NEAR(combos().comboobj->localScale().x, 0.0f, 1e-3f);
    // Passing time alone does not reset the count; a late hit does.
    EXPECT_EQ(combos().val, 2) << "the chain goes on under a hidden banner";
}

TEST_F(CombosTest, TwoNearMissesOneSecondApartShowOneExclamation) {
    startLevel(3);
    WowManager& wow = *hub().wowManager;
    runner->runSeconds(3);
    // Taken after the three seconds of play, so exclamations from the start of the level are not
    // counted.
    const int before = wow.wows;
    wow.applyWow({0, 0, 0});
    runner->runSeconds(1);
    wow.applyWow({0, 0, 0});
    EXPECT_EQ(wow.wows, before + 1);
    EXPECT_NE(std::find(WowManager::kWords.begin(), WowManager::kWords.end(), wow.lastWord), WowManager::kWords.end());
    runner->runSeconds(1.5);
    // This call comes 2.5 s after the first and counts again, while the one at 1 s was dropped:
    // three calls, two exclamations.
    wow.applyWow({0, 0, 0});
    EXPECT_EQ(wow.wows, before + 2);
}

TEST_F(CombosTest, AnEnemyBulletFlyingPastTheBallExclaims) {
    startLevel(3);
    runner->runSeconds(3);
    // Keeps the ball from falling away from the height that the bullet's path is measured from.
    body().setBodyType(BodyType2D::Kinematic);
    const Vec3 at = hub().player->position();
    // Level with the ball and passing 0.8 above its middle: through the zone, clear of the ball.
    GameObject* b = GameObject::instantiate(scene->findTemplate("bullet"), {at.x - 3.0f, at.y + 0.8f, 0}, 0,
                                            hub().levelGenerator->spawnAreaBullets.get());
    auto* mover = b->getComponent<BulletMover>();
    mover->direction = {1, 0, 0};
    // At speed 8 the bullet covers 4.8 in 0.6 s, so from 3 left of the ball it ends 1.8 to its
    // right, having gone all the way past.
    mover->speed = 8;
    const int before = hub().wowManager->wows;
    runner->runSeconds(0.6);
    EXPECT_EQ(hub().wowManager->wows, before + 1);
    EXPECT_NE(scene->find("wowAnim"), nullptr) << "the exclamation shows at the zone";
    runner->runSeconds(1.5);
    EXPECT_EQ(scene->find("wowAnim"), nullptr) << "and removes itself";
}

TEST_F(CombosTest, FallenPiecesOfABuildingAreRemovedOthersStay) {
    startLevel(3);
    auto* catcher = scene->find("pieceCatcher")->getComponent<ParticleDestroyer>();
    struct Case {
        const char* parentTag;
        const char* tag;
        bool removed;
    };
    // Both the parent's tag and the piece's own tag decide. A gun under a building goes, an enemy
    // under a building stays, and a breakable piece under an area stays too.
    for (const Case c : {Case{"building", "breakablegun", true}, Case{"building", "enemy", false},
                         Case{"area", "breakable", false}}) {
        GameObject* parent = scene->createObject("p");
        parent->setTag(c.parentTag);
        GameObject* piece = scene->createObject("piece");
        piece->setParent(parent);
        piece->setTag(c.tag);
        auto* col = piece->addComponent<CircleCollider2D>();
        // The Ref can be asked whether the piece is still alive, which the plain pointer cannot
        // once the piece is destroyed.
        Ref<GameObject> ref(piece);
        // The trigger is called directly, so no fall or overlap has to be simulated; the step
        // after it lets the removal take effect.
        catcher->onTriggerEnter2D(col);
        runner->step();
        EXPECT_EQ(!ref.alive(), c.removed) << c.parentTag << "/" << c.tag;
    }
}

TEST_F(CombosTest, EffectsGoAfterTheirDelayThreeSecondsByDefault) {
    startLevel(3);
    for (const float delay : {0.0f, 1.0f}) {
        GameObject* fx = scene->createObject("fx");
        fx->addComponent<TimeAndDestroy>()->destroyTime = delay;
        Ref<GameObject> ref(fx);
        // A delay of 0 stands for the default of 3 s, not for instant removal. The effect is
        // checked 0.1 s before and 0.1 s after its time, so for a delay of 1 at 0.9 s and 1.1 s.
        const double expected = delay == 0 ? 3.0 : delay;
        runner->runSeconds(expected - 0.1);
        EXPECT_TRUE(ref.alive()) << delay;
        runner->runSeconds(0.2);
        EXPECT_FALSE(ref.alive()) << delay;
    }
}
