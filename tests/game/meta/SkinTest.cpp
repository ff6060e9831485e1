/*
 * Runs the skin manager in a live game through its ways of giving a skin: an ad after a level, a
 * purchase with gold, or reaching a level when skinmode is 0. Tests set the level and gold in
 * memory, act through the manager or a skin's grid button, and compare the skin's model, the store
 * and the reported choice, which must agree. A locked skin is sold only while the skin screen is
 * open, so buying tests open it first. The last test checks the table of looks without a game.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Slider.h"
#include "game/flow/GameStateReport.h"
#include "game/economy/EconomyFixture.h"
#include "game/meta/SkinLooks.h"
#include "game/menu/SkinScreen.h"
#include "game/ads/AdPolicy.h"
#include "game/core/PermData.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/GameButtonManager.h"
#include "game/meta/SkinManager.h"

using namespace zumbrel;
using zumbrel::test::EconomyFixture;

namespace {

class SkinTest : public EconomyFixture {
protected:
    SkinManager& skins() { return *hub().skinManager; }
    SkinModel& skin(const std::string& key) {
        SkinModel* m = skins().getSkinByKey(key);
        // Throwing names the mistyped key in the failure instead of following a null pointer.
        if (!m) throw std::runtime_error("no skin " + key);
        return *m;
    }
    void setSaved(int level) { hub().permData->savedLevel = level; }
    // Assigns the field directly and saves nothing, so the stored gold is expected to match only
    // after the game has made a purchase.
    void setGold(int gold) { hub().permData->gold = gold; }
    int gold() const { return GlobalVariables::instance->permData->gold; }
    // The manager is handed the button object, as a press in the grid would do, and finds the skin
    // from it.
    void click(const std::string& key) { skins().activateSkin(skin(key).buttonNew2.get()); }
    void openSkinScreen() {
        hub().skinScreen->openSkinMenu();
        ASSERT_TRUE(hub().skinScreen->newSkinPanel->activeInHierarchy());
    }
    // Read from the game's state report, not from the manager's own fields, so it checks what the
    // game tells the outside.
    std::string chosen() { return gameState(*scene)["skin"]["chosen"].get<std::string>(); }
    // The not-enough-gold signs now over the skin grid.
    int signs() {
        int n = 0;
        // Inactive signs may still be in the scene under the same name, so only those active in
        // the hierarchy count.
        for (GameObject* o : scene->findAllByName("notEnoughGoldPopup")) n += o->activeInHierarchy() ? 1 : 0;
        return n;
    }
    GameObject* ball() { return hub().player.get(); }
};

TEST_F(SkinTest, EarnModeAtLevelEightOffersTheSkinOfLevelSevenAndTheAdGivesIt) {
    ASSERT_EQ(skin("mint").unlockLevel, 7);
    // A saved level of 8 means level 7, mint's own, has just been finished.
    setSaved(8);
    skins().checkAndShowSkinEarnPanel();
    ASSERT_TRUE(skins().levelEndBoosterSkin->activeInHierarchy());
    EXPECT_EQ(skins().earnedSkin, "mint");
    EXPECT_EQ(skin("mint").unlocked, 0) << "offered, not given";

    skins().sendItToAdForEarnSkin();
    EXPECT_EQ(hub().adPolicy->currentPlacement, RewardedPlacement::skinEarn);
    // The reward event is raised by hand in place of a watched ad. The placement must already be
    // skinEarn by then, which is why it is checked first.
    hub().adPolicy->OnRewardedAdReceivedRewardEvent("", {}, {});
    EXPECT_FALSE(skins().levelEndBoosterSkin->activeInHierarchy());
    EXPECT_EQ(skin("mint").unlocked, 1);
    EXPECT_EQ(store().intOr("mint", 0), 1);
    EXPECT_TRUE(hub().skinScreen->newSkinPanel->activeInHierarchy()) << "the new skin is shown";
    EXPECT_EQ(chosen(), "default") << "earning does not change the ball";
}

TEST_F(SkinTest, TheOfferComesOnlyRightAfterASkinsLevelAndNeverForASkinOwned) {
    // An offer is due one level past a skin's: 8 follows mint's 7 and 15 follows ocean's 14. The
    // skin's own level and two past it, 7 and 9, both fail.
    const struct {
        int level;
        bool proper;
    } cases[] = {{8, true}, {7, false}, {9, false}, {15, true}, {22, true}, {201, true}, {200, false}, {2, false}};
    for (const auto& c : cases) {
        setSaved(c.level);
        EXPECT_EQ(skins().isProperToShow(c.level), c.proper) << "level " << c.level;
    }
    // Right after the free first skin's level there is nothing to earn.
    setSaved(1);
    // The level alone would qualify, so it is the owned first skin that must keep the panel
    // closed.
    EXPECT_TRUE(skins().isProperToShow(1));
    skins().checkAndShowSkinEarnPanel();
    EXPECT_FALSE(skins().levelEndBoosterSkin->activeInHierarchy());
    // Nor in level mode.
    remote("skinmode", 0);
    // Level 8 opens the panel in earn mode, so the mode is the only thing that can hold it back
    // here.
    setSaved(8);
    skins().checkAndShowSkinEarnPanel();
    EXPECT_FALSE(skins().levelEndBoosterSkin->activeInHierarchy());
}

TEST_F(SkinTest, ALockedSkinWithTooLittleGoldPopsTheHalfSizeSignAndChangesNothing) {
    openSkinScreen();
    setGold(skin("ocean").price - 1);
    click("ocean");
    // Long enough for the sign to appear and short enough that it is still up; 1.5 s later it must
    // be gone.
    runner->runSeconds(0.3);
    EXPECT_EQ(signs(), 1);
    // This loop would pass with no sign at all, so it relies on the count of 1 just above.
    for (GameObject* o : scene->findAllByName("notEnoughGoldPopup"))
        EXPECT_FLOAT_EQ(o->localScale().x, 0.5f);
    EXPECT_EQ(gold(), skin("ocean").price - 1);
    EXPECT_EQ(skin("ocean").unlocked, 0);
    // No entry may be written at all, not even a 0.
    EXPECT_FALSE(store().has("ocean"));
    EXPECT_EQ(chosen(), "default");
    runner->runSeconds(1.5);
    EXPECT_EQ(signs(), 0) << "the sign goes by itself";

    // Off the skin screen a locked skin is not sold, whatever the gold.
    hub().skinScreen->closeNewSkinPanel();
    // Far more than the skin costs, so only the closed screen can be what refuses the sale.
    setGold(100000);
    click("ocean");
    EXPECT_EQ(gold(), 100000);
    EXPECT_EQ(skin("ocean").unlocked, 0);
}

TEST_F(SkinTest, BuyingTakesThePriceOnceAndAnOwnedSkinIsChosenWhateverTheGold) {
    openSkinScreen();
    setGold(2000);
    click("mint");
    EXPECT_EQ(gold(), 2000 - skin("mint").price);
    EXPECT_EQ(chosen(), "mint");
    // Two separate entries are saved: the choice as the skin's id under "skinchoice", and the
    // ownership as 1 under the skin's own key.
    EXPECT_EQ(store().intOr("skinchoice", -1), skin("mint").id);
    EXPECT_EQ(store().intOr("mint", 0), 1);
    EXPECT_EQ(store().intOr("gold", -1), gold()) << "the saved gold is the gold left";
    EXPECT_TRUE(skin("mint").buttonNew2->find("selected")->activeSelf());
    EXPECT_FALSE(skin("mint").buttonNew2->find("price")->activeSelf());
    EXPECT_FALSE(skin("default").buttonNew2->find("selected")->activeSelf());

    click("default");
    EXPECT_EQ(chosen(), "default");
    // With an empty purse a second charge could not go unnoticed, and the choice must still go
    // through.
    setGold(0);
    click("mint");
    EXPECT_EQ(gold(), 0) << "bought once";
    EXPECT_EQ(chosen(), "mint");
}

TEST_F(SkinTest, ExactlyThePriceInGoldBuysASkinAndOneLessDoesNot) {
    openSkinScreen();
    // The order matters, as ocean must be refused while it is still locked and then bought. A
    // purchase leaves just the extra, 0 or 1 gold, while a refusal leaves the full price less 1.
    const struct {
        const char* skin;
        int extra;
        bool bought;
    } cases[] = {{"ocean", -1, false}, {"ocean", 0, true}, {"sunny", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.skin) + " with " + std::to_string(c.extra) + " over the price");
        setGold(skin(c.skin).price + c.extra);
        click(c.skin);
        EXPECT_EQ(skin(c.skin).unlocked, c.bought ? 1 : 0);
        EXPECT_EQ(gold(), c.bought ? c.extra : skin(c.skin).price + c.extra);
    }
}

TEST_F(SkinTest, EverySkinCanBeBoughtAndTheSavedGoldStaysRight) {
    openSkinScreen();
    int total = 0;
    for (const auto& m : skins().skinModels) total += m->price;
    // The 7 left over makes the end value distinct from an empty purse, so one price charged twice
    // or skipped would show.
    setGold(total + 7);
    for (const SkinLook& look : skinLooks()) {
        SCOPED_TRACE(look.key);
        click(look.key);
        EXPECT_EQ(chosen(), look.key);
    }
    // Each skin is saved under its own key: none of them may be a key the game keeps other
    // things under (a skin called "gold" once overwrote the player's gold).
    EXPECT_EQ(gold(), 7);
    EXPECT_EQ(store().intOr("gold", -1), 7);
    // The count of owned skins is held against the table of looks, so a skin missing from either
    // side fails.
    EXPECT_EQ(gameState(*scene)["skin"]["unlocked"].size(), skinLooks().size());
}

TEST_F(SkinTest, LevelModeUnlocksReachedSkinsAtTheNextInitialisation) {
    remote("skinmode", 0);
    setSaved(14);
    // Setting the level unlocks nothing by itself; the manager compares levels in initSkin.
    EXPECT_EQ(skin("ocean").unlocked, 0);
    skins().initSkin();
    EXPECT_EQ(skin("mint").unlocked, 1);
    // Reaching the level is enough: 14 opens ocean, whose own level is 14, as well as mint at 7.
    EXPECT_EQ(skin("ocean").unlocked, 1);
    EXPECT_EQ(skin("sunny").unlocked, 0);
    EXPECT_EQ(store().intOr("ocean", 0), 1) << "unlocks are kept";
}

TEST_F(SkinTest, TheSavedChoiceDressesTheBallAtStartAndABadOneFallsBackToTheFirst) {
    // Ownership and choice both have to be in the store before the relaunch, since the choice is
    // read at start.
    store().setInt("lava", 1);
    store().setInt("skinchoice", skin("lava").id);
    relaunch();
    runner->runSeconds(5);
    const SpriteRenderer* look = skin("lava").skinTemplate->getComponent<SpriteRenderer>();
    const SpriteRenderer* worn = ball()->getComponent<SpriteRenderer>();
    EXPECT_TRUE(worn->color == look->color);
    EXPECT_TRUE(worn->outlineColor == look->outlineColor);
    EXPECT_TRUE(ball()->getComponent<TrailRenderer>()->startColor ==
                skin("lava").skinTemplate->getComponent<TrailRenderer>()->startColor);
    GameObject* square = ball()->find("Square");
    ASSERT_NE(square, nullptr);
    EXPECT_TRUE(square->activeSelf());
    // One child alone holds the whole look, with a child of its own for each part. A second one
    // would mean that looks pile up instead of replacing each other.
    ASSERT_EQ(square->childCount(), 1u);
    EXPECT_EQ(square->child(0)->childCount(), findSkinLook("lava")->parts.size());
    // The look lies over the ball and under its damage cracks.
    EXPECT_LT(square->localPosition().z, 0.0f);
    // A smaller z lies nearer the viewer here, so the order has to be life1, then Square, then 0.
    EXPECT_GT(square->localPosition().z, ball()->find("life1")->localPosition().z);
    EXPECT_EQ(chosen(), "lava");

    store().setInt("skinchoice", 99);
    relaunch();
    runner->runSeconds(5);
    EXPECT_EQ(chosen(), "default");
    EXPECT_TRUE(log.contains("skinchoice 99 names no skin"));
}

TEST_F(SkinTest, TheWayToTheNextSkinNeverShowsAnEmptyBar) {
    const struct {
        int saved, k, percent;
    } cases[] = {
        {8, 0, 14},   // one level past mint (7) on the way to ocean (14)
        {8, -1, 1},   // the bar's start, 0 %, shows as 1
        {7, 0, 100},  // mint's own level: the bar from the first skin is full
        {1, -1, 1},   // level 0 does not exist: a sliver
        {13, 0, 85},
    };
    for (const auto& c : cases) {
        setSaved(c.saved);
        // Fractions are cut, not rounded: 13 is six of the seven levels from 7 to 14, which is
        // 85.7 % and shows as 85.
        EXPECT_EQ(skins().calculatePercent(c.k), c.percent) << "level " << c.saved << " k " << c.k;
    }
    // The bare fraction has no floor of 1 %. The start itself gives 0, and 5, below the start, is
    // held at 0 instead of going negative.
    EXPECT_FLOAT_EQ(SkinManager::sliderValue(5, 7, 14), 0);
    EXPECT_FLOAT_EQ(SkinManager::sliderValue(7, 7, 14), 0);
    EXPECT_FLOAT_EQ(SkinManager::sliderValue(10, 7, 14), 3.0f / 7.0f);
    EXPECT_FLOAT_EQ(SkinManager::sliderValue(14, 7, 14), 1);
}

TEST_F(SkinTest, TheLevelEndsBarCountsUpFromTheLevelBeforeToThisOne) {
    setSaved(10);  // three levels past mint (7) on the way to ocean (14)
    GameObject* panel = hub().levelGenerator->levelCompPanel3Endplus.get();
    ASSERT_NE(panel, nullptr);
    // Switching the panel on starts the count, so the level has to be set before.
    panel->setActive(true);
    runner->step();
    // The first frame still shows the level before, two sevenths or 28 %; the count then climbs to
    // three sevenths, 42 %.
    EXPECT_EQ(textOf(skins().percentText.get()), "28%");
    runner->runSeconds(1.5);
    EXPECT_EQ(textOf(skins().percentText.get()), "42%");
    // The tolerance is tight enough to tell the cut 0.42 from the exact 3/7, about 0.4286.
    EXPECT_NEAR(skins().skinSlider->getComponent<Slider>()->value, 0.42f, 0.005f);
}

TEST_F(SkinTest, RemoteValuesSetLevelsPricesAndTheMenuGold) {
    skins().setUnlockLevel(1, 9);
    skins().setPrice(1, 321);
    skins().setSkinMenuGoldText(450);
    // The new price reaches the button's text through initSkin, so it must follow the setters.
    skins().initSkin();
    EXPECT_EQ(skin("mint").unlockLevel, 9);
    EXPECT_EQ(textOf(skin("mint").buttonNew2->find("price/pricetext")), "321");
    EXPECT_EQ(textOf(skins().skinMenuGoldText.get()), "+450");
    // There are 18 skins, so 18 is the first index past the end.
    EXPECT_THROW(skins().setPrice(18, 1), std::out_of_range);
}

TEST(SkinLooksTest, EverySkinHasItsOwnKeyAndItsOwnLook) {
    std::set<std::string> keys;
    std::set<uint32_t> faces;
    for (const SkinLook& l : skinLooks()) {
        keys.insert(l.key);
        // Packs red, green and blue into one number to compare colours as a whole: 255, 128, 0
        // becomes 0xFF8000.
        faces.insert(static_cast<uint32_t>(l.bottom.r) << 16 | static_cast<uint32_t>(l.bottom.g) << 8 | l.bottom.b);
        EXPECT_GT(l.trailTime, 0) << l.key;
    }
    EXPECT_EQ(skinLooks().size(), 18u);
    // A set drops duplicates, so a repeated key or colour makes it smaller than the table.
    EXPECT_EQ(keys.size(), skinLooks().size());
    EXPECT_EQ(faces.size(), skinLooks().size()) << "no two skins share a colour";
    EXPECT_EQ(skinLooks().front().key, "default");
}

} // namespace
