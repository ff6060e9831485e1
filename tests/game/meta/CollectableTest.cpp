/*
 * Follows collectable items from the countdown that allows a drop, through the drop from an enemy
 * and the pick-up, to the reward for a finished collection. Most tests let the countdown run out,
 * ask the manager for an item at an enemy and then look for it among the level's children.
 * Collections are worked through in order, with currentIndex marking the present one. Counts
 * planted in the store are taken up by init(), so they must be written before it is called.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "game/core/PermData.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/GameButtonManager.h"
#include "game/meta/CollectableManager.h"
#include "game/core/RemoteDataManager.h"
#include "game/gameplay/PlayFixture.h"
#include "platform/Store.h"

namespace zumbrel::test {
namespace {

class CollectableTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        startLevel(1);
    }
    CollectableManager& cm() { return *hub().collectableManager; }
    void remote(const char* key, int value) { services->remoteConfig->setFetchedAndActivated(key, value); }
    // Writes only the store, under a key such as "clctbl:egg:collected". The manager keeps its own
    // counts, so init() has to follow.
    void setCount(const char* name, int count) {
        services->store->setInt(std::string("clctbl:") + name + ":collected", count);
    }
    // An ordinary enemy of the level (or, with `boss`, a boss) to drop from.
    GameObject* enemy(bool boss = false) {
        // Searches the whole tree below the enemies' root and passes over objects already waiting
        // to be destroyed. Returns null when the level has no match.
        std::vector<GameObject*> all;
        collect(hub().levelGenerator->spawnAreaEnemies.get(), all);
        for (GameObject* o : all)
            if (!o->destroyPending() && (o->tag() == "enemyboss") == boss &&
                (o->tag() == "enemy" || o->tag() == "enemyboss"))
                return o;
        return nullptr;
    }
    // Goes depth first, adding each parent before its children; the root itself is left out. A
    // null root adds nothing.
    static void collect(GameObject* o, std::vector<GameObject*>& out) {
        if (!o) return;
        for (const auto& c : o->children()) {
            out.push_back(c.get());
            collect(c.get(), out);
        }
    }
    static std::string textOf(GameObject* o) {
        Text* t = o ? o->getComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // The items lying in the level.
    std::vector<GameObject*> items() {
        std::vector<GameObject*> out;
        for (const auto& c : hub().levelGenerator->spawnAreaBullets->children())
            if (c->compareTag("collectable") && !c->destroyPending()) out.push_back(c.get());
        return out;
    }
    // The drop timer has run out.
    void readyToDrop() {
        cm().startGenerateableProcess();
        // Waits past the period by a margin: a period of 15 means 16.1 seconds.
        runner->runSeconds(RemoteDataManager::getData("collectable_prd") + 1.1);
        ASSERT_TRUE(cm().generateable);
    }
};

TEST_F(CollectableTest, NothingDropsBeforeThePeriodNorFromABoss) {
    remote("collectable_prd", 15);
    GameObject* e = enemy();
    ASSERT_NE(e, nullptr);
    cm().startGenerateableProcess();
    // 14 seconds is short of the period of 15; the 1.2 added below bring it to 15.2, just past it.
    runner->runSeconds(14);
    cm().generateItem(e);
    EXPECT_TRUE(items().empty());
    runner->runSeconds(1.2);
    EXPECT_TRUE(cm().generateable);
    GameObject* boss = scene->createObject("someBoss");
    boss->setTag("enemyboss");
    // The boss must not use up the waiting drop either: the ordinary enemy asked next still yields
    // one.
    cm().generateItem(boss);
    EXPECT_TRUE(items().empty());
    cm().generateItem(e);
    EXPECT_EQ(items().size(), 1u);
    EXPECT_TRUE(log.contains("GENERATED!!!"));
    // The drop starts the next period: one drop per countdown.
    EXPECT_FALSE(cm().generateable);
    cm().generateItem(e);
    EXPECT_EQ(items().size(), 1u);
}

TEST_F(CollectableTest, AnItemCountsOnlyAfterItsGraceAndTheFirstEggShowsTheHint) {
    readyToDrop();
    cm().generateItem(enemy());
    ASSERT_EQ(items().size(), 1u);
    GameObject* first = items()[0];
    EXPECT_TRUE(first->find("hint")->activeSelf());
    // After half a second the item is still in its grace, so collecting neither counts it nor
    // removes it. The further 0.6 make 1.1 seconds, and then the same call works.
    runner->runSeconds(0.5);
    cm().collectItem(first);
    EXPECT_EQ(cm().collectables[0].collected, 0);
    EXPECT_FALSE(first->destroyPending());
    runner->runSeconds(0.6);
    cm().collectItem(first);
    EXPECT_EQ(cm().collectables[0].collected, 1);
    EXPECT_EQ(services->store->getInt("clctbl:egg:collected").value_or(-1), 1);
    EXPECT_EQ(textOf(cm().collectables[0].UIItem->find("Text")), "1/10");
    runner->step();
    EXPECT_TRUE(items().empty());
    // The next egg comes without the hint.
    readyToDrop();
    cm().generateItem(enemy());
    ASSERT_EQ(items().size(), 1u);
    EXPECT_FALSE(items()[0]->find("hint")->activeSelf());
}

TEST_F(CollectableTest, ADropFliesOffUpAndToOneSide) {
    // The physics step is the normal one before the first aim and the short one after it.
    for (float step : {0.02f, 0.001f}) {
        SCOPED_TRACE(step);
        readyToDrop();
        Time::fixedDeltaTime = step;
        // As a kill does it: the drop, then the enemy goes at the end of the frame.
        GameObject* e = enemy();
        ASSERT_NE(e, nullptr);
        // The position is copied before the drop, because the enemy is marked for destruction
        // right after it.
        const Vec3 from = e->position();
        cm().generateItem(e);
        GameObject::destroy(e);
        ASSERT_EQ(items().size(), 1u);
        GameObject* item = items()[0];
        runner->runSeconds(0.5);
        EXPECT_GT(item->position().y, from.y + 0.5f);
        EXPECT_GT(std::fabs(item->position().x - from.x), 0.5f);
        // It drifts, within the ball's reach.
        EXPECT_LE(item->getComponent<Rigidbody2D>()->velocity().length(), 4.6f);
        // Clears the item away so that the second pass again finds exactly one.
        GameObject::destroy(item);
        runner->step();
    }
}

TEST_F(CollectableTest, FinishingTheStarsEndsTheDropsAndShowsTheStar) {
    setCount("egg", 10);
    setCount("key", 35);
    setCount("nal", 70);
    // The first three collections are complete, which puts currentIndex at 3. One more star makes
    // 90 and finishes the last one, moving the index to 4, past the end.
    setCount("star", 89);
    cm().init();
    ASSERT_EQ(cm().currentIndex, 3);
    readyToDrop();
    cm().generateItem(enemy());
    ASSERT_EQ(items().size(), 1u);
    runner->runSeconds(1.1);
    cm().collectItem(items()[0]);
    EXPECT_EQ(cm().currentIndex, 4);
    EXPECT_TRUE(cm().collectionFinished);
    // This call turns the waiting flag into the panel and clears it, so one finished collection
    // gives one panel.
    cm().checkCompletedAction();
    EXPECT_TRUE(cm().collectRewardPanel->activeSelf());
    EXPECT_TRUE(cm().collectRewardStar->activeSelf());
    EXPECT_FALSE(cm().collectRewardEgg->activeSelf());
    EXPECT_FALSE(cm().collectionFinished);
    const int gold0 = hub().permData->gold;
    cm().claimReward();
    EXPECT_EQ(hub().permData->gold, gold0 + 500);
    EXPECT_FALSE(cm().collectRewardPanel->activeSelf());
    // Nothing drops any more.
    cm().startGenerateableProcess();
    runner->runSeconds(20);
    EXPECT_FALSE(cm().generateable);
    cm().generateItem(enemy());
    EXPECT_TRUE(items().empty());
}

// Five eggs against a goal lowered to 4 count as finished on loading. The index moves on to the
// keys, but the flag stays false, so no panel appears for something the player did not just
// achieve.
TEST_F(CollectableTest, ALoweredGoalFinishesItsCollectionAtTheNextLoadWithoutAPanel) {
    setCount("egg", 5);
    remote("collectable_egg", 4);
    cm().init();
    EXPECT_EQ(cm().currentIndex, 1);
    EXPECT_FALSE(cm().collectionFinished);
    cm().checkCompletedAction();
    EXPECT_FALSE(cm().collectRewardPanel->activeSelf());
    // The HUD now counts keys; the row shows the eggs done and the later ones as silhouettes.
    EXPECT_FALSE(cm().collectables[0].UIItem->activeSelf());
    EXPECT_TRUE(cm().collectables[1].UIItem->activeSelf());
    EXPECT_FALSE(cm().collectables[2].UIItemOld->find("Text")->activeSelf());
    EXPECT_EQ(textOf(cm().collectables[0].UIItemOld->find("Text")), "5/4");
}

TEST_F(CollectableTest, TheCollectionsOpenFromTheMenuOnly) {
    // The set-up has already started a level, so this first attempt must do nothing.
    cm().openCollections();
    EXPECT_FALSE(cm().collectionsPanel->activeSelf());
    hub().gameButtonManager->backToMenu(false);
    runner->step();
    cm().openCollections();
    EXPECT_TRUE(cm().collectionsPanel->activeSelf());
    cm().closeCollections();
    EXPECT_FALSE(cm().collectionsPanel->activeSelf());
}

TEST_F(CollectableTest, TheBallTouchingADropCountsIt) {
    readyToDrop();
    cm().generateItem(enemy());
    ASSERT_EQ(items().size(), 1u);
    GameObject* item = items()[0];
    // Past the grace of a fresh drop, so a touch can count.
    runner->runSeconds(1.2);
    // Put the item on the ball, as a flick would bring them together.
    auto* body = item->getComponent<Rigidbody2D>();
    body->setVelocity({0, 0});
    const Vec3 at = hub().player->position();
    // The item is placed 1.2 above the ball, which is then sent upwards at 6 units a second. It
    // needs about 0.2 seconds to get there, well inside the half second allowed.
    body->setPosition({at.x + 0.2f, at.y + 1.2f});
    hub().player->getComponent<Rigidbody2D>()->setVelocity({0, 6});
    runner->runSeconds(0.5);
    EXPECT_EQ(cm().collectables[0].collected, 1);
}

} // namespace
} // namespace zumbrel::test
