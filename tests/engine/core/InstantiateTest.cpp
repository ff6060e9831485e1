/*
 * Checks the cloning of an object tree. The fixture builds a turret template with a gun and a
 * nested muzzle, adds a player outside it, and gives the turret references of both kinds. The
 * tests clone the tree and look mainly at where the copied references lead: those into the source
 * tree must reach the matching part of the clone, and the others must stay as they were.
 */
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/Time.h"

using namespace zumbrel;

namespace {

struct Barrel : Behaviour<Barrel> {
    int shots = 0;
};

struct Turret : Behaviour<Turret> {
    int health = 3;
    Ref<GameObject> muzzle;          // inside the template
    Ref<Barrel> barrel;              // a component inside the template
    Ref<GameObject> target;          // outside the template
    std::vector<Ref<GameObject>> parts;
    int awakeCalls = 0;
    int enableCalls = 0;
    bool muzzleKnownAtAwake = false;
    void awake() override {
        ++awakeCalls;
        // A reference still leading into the template would fail isChildOf, so this is true only
        // if remapping came before awake.
        muzzleKnownAtAwake = muzzle && muzzle->isChildOf(gameObject());
    }
    void onEnable() override { ++enableCalls; }
};

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        tmpl = scene.createTemplate("turret");
        GameObject* gun = scene.createObject("gun", tmpl);
        GameObject* muzzle = scene.createObject("muzzle", gun);
        muzzle->setLocalPosition({0, 1, 0});
        player = scene.createObject("player");
        auto* t = tmpl->addComponent<Turret>();
        // Differs from the default of 3, so a clone that shows 7 must have copied the field.
        t->health = 7;
        t->muzzle = muzzle;
        t->barrel = gun->addComponent<Barrel>();
        t->target = player;
        // Mixes two inner references with an outer one, so the elements have to be remapped one by
        // one.
        t->parts = {gun, muzzle, player};
    }
    Scene scene;
    GameObject* tmpl = nullptr;
    GameObject* player = nullptr;
};

} // namespace

TEST_F(InstantiateTest, ClonesFieldsAndRemapsInternalReferences) {
    GameObject* a = GameObject::instantiate(tmpl, {5, 2, 0}, 0);
    GameObject* b = GameObject::instantiate(tmpl, {-5, 2, 0}, 0);
    auto* ta = a->getComponent<Turret>();
    auto* tb = b->getComponent<Turret>();
    ASSERT_NE(ta, nullptr);
    EXPECT_EQ(ta->health, 7);
    EXPECT_EQ(ta->muzzle.get(), a->find("gun/muzzle"));
    EXPECT_EQ(tb->muzzle.get(), b->find("gun/muzzle"));
    EXPECT_EQ(ta->barrel.get(), a->find("gun")->getComponent<Barrel>());
    EXPECT_EQ(ta->target.get(), player) << "references outside the template are kept";
    ASSERT_EQ(ta->parts.size(), 3u);
    EXPECT_EQ(ta->parts[0].get(), a->find("gun"));
    EXPECT_EQ(ta->parts[1].get(), a->find("gun/muzzle"));
    EXPECT_EQ(ta->parts[2].get(), player);

    // The template itself is untouched and stays out of the live scene.
    auto* tt = tmpl->getComponent<Turret>();
    EXPECT_EQ(tt->muzzle.get(), tmpl->find("gun/muzzle"));
    EXPECT_EQ(tt->awakeCalls, 0);
    EXPECT_EQ(scene.findTemplate("turret"), tmpl);
    // Clones keep the template's name. The two found are a and b; the template is not counted.
    EXPECT_EQ(scene.findAllByName("turret").size(), 2u);

    // 2 from the clone's position plus 1 from the muzzle's local offset.
    EXPECT_NEAR(a->find("gun/muzzle")->position().y, 3, 1e-5);
}

TEST_F(InstantiateTest, AwakeAndOnEnableRunDuringTheCallWithReferencesInPlace) {
    GameObject* a = GameObject::instantiate(tmpl, {0, 0, 0}, 0);
    auto* t = a->getComponent<Turret>();
    EXPECT_EQ(t->awakeCalls, 1);
    EXPECT_EQ(t->enableCalls, 1);
    EXPECT_TRUE(t->muzzleKnownAtAwake);
}

TEST_F(InstantiateTest, UnderAHiddenParentAwakeWaits) {
    GameObject* box = scene.createObject("box");
    box->setActive(false);
    GameObject* a = GameObject::instantiate(tmpl, box);
    auto* t = a->getComponent<Turret>();
    // The clone itself is not hidden; its inactive parent alone holds awake back.
    EXPECT_EQ(t->awakeCalls, 0);
    box->setActive(true);
    EXPECT_EQ(t->awakeCalls, 1);
    EXPECT_EQ(a->parent(), box);
}

TEST_F(InstantiateTest, ClonesOfClonesAndDestroyedSources) {
    GameObject* a = GameObject::instantiate(tmpl, {0, 0, 0}, 0);
    // The source is now a live clone whose references lead into a, so they must be remapped again
    // to reach b.
    GameObject* b = GameObject::instantiate(a, {1, 0, 0}, 0);
    EXPECT_EQ(b->getComponent<Turret>()->muzzle.get(), b->find("gun/muzzle"));
    GameObject::destroy(a);
    scene.flushDestroys();
    // With a destroyed, this would be false if b still held a reference into it.
    EXPECT_TRUE(b->getComponent<Turret>()->muzzle.alive());
    EXPECT_EQ(b->getComponent<Turret>()->health, 7);
}
