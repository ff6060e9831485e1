// Which components the per-frame passes visit: only shown, enabled ones, and only for the hooks
// their class overrides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/Time.h"

using namespace zumbrel;

namespace {

std::vector<std::string>* g_calls = nullptr;

void note(const Component& c, const char* hook) {
    if (g_calls) g_calls->push_back(c.name() + ":" + hook);
}

class Plain : public Behaviour<Plain> {
public:
    void awake() override { note(*this, "awake"); }
};

class Ticker : public Behaviour<Ticker> {
public:
    void start() override { note(*this, "start"); }
    void update() override { note(*this, "update"); }
    void fixedUpdate() override { note(*this, "fixedUpdate"); }
    void lateUpdate() override { note(*this, "lateUpdate"); }
};

// Overrides one hook privately, and inherits Ticker's hooks further down.
class OnlyLate : public Behaviour<OnlyLate> {
private:
    void lateUpdate() override { note(*this, "lateUpdate"); }
};
class TickerChild : public Behaviour<TickerChild, Ticker> {};

// Shows `other` from its update, to check a pass that changes its own list.
class Shower : public Behaviour<Shower> {
public:
    GameObject* other = nullptr;
    void update() override {
        note(*this, "update");
        if (other) other->setActive(!other->activeSelf());
    }
};

class FramePassTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        Time::fixedDeltaTime = 1.0f / 60;
        g_calls = &calls;
    }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> frame() {
        calls.clear();
        scene.frame(1.0 / 60, now += 1.0 / 60);
        return calls;
    }
    std::vector<std::string> calls;
    Scene scene;
    double now = 0;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(FramePassTest, AComponentIsListedOnlyForTheHooksItsClassOverrides) {
    struct Case {
        Component* c;
        Scene::PassMembership want; // after its first frame (started)
    };
    Component* plain = scene.createObject("plain")->addComponent<Plain>();
    Component* ticker = scene.createObject("ticker")->addComponent<Ticker>();
    Component* late = scene.createObject("late")->addComponent<OnlyLate>();
    Component* child = scene.createObject("child")->addComponent<TickerChild>();
    frame();
    const Case cases[] = {
        {plain, {}},
        {ticker, {.update = true, .fixedUpdate = true, .lateUpdate = true}},
        {late, {.lateUpdate = true}},
        {child, {.update = true, .fixedUpdate = true, .lateUpdate = true}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c->name());
        const Scene::PassMembership in = scene.passesOf(*k.c);
        EXPECT_FALSE(in.starting);
        EXPECT_EQ(in.update, k.want.update);
        EXPECT_EQ(in.fixedUpdate, k.want.fixedUpdate);
        EXPECT_EQ(in.lateUpdate, k.want.lateUpdate);
    }
}

TEST_F(FramePassTest, HiddenOrDisabledComponentsAreInNoListAndHearNothing) {
    GameObject* parent = scene.createObject("parent");
    GameObject* obj = scene.createObject("a", parent);
    Ticker* a = obj->addComponent<Ticker>();
    Ticker* b = scene.createObject("b")->addComponent<Ticker>();
    EXPECT_EQ(frame(), (Calls{"a:fixedUpdate", "b:fixedUpdate", "a:start", "b:start", "a:update", "b:update",
                              "a:lateUpdate", "b:lateUpdate"}));

    parent->setActive(false);
    b->setEnabled(false);
    const Scene::PassSizes empty = scene.passSizes();
    EXPECT_EQ(empty.update + empty.fixedUpdate + empty.lateUpdate + empty.starting, 0u);
    EXPECT_TRUE(frame().empty());

    // Shown and enabled again, they come back in creation order, without a second start.
    b->setEnabled(true);
    parent->setActive(true);
    EXPECT_EQ(frame(), (Calls{"a:fixedUpdate", "b:fixedUpdate", "a:update", "b:update", "a:lateUpdate",
                              "b:lateUpdate"}));
    EXPECT_TRUE(scene.passesOf(*a).update);
}

TEST_F(FramePassTest, AnObjectShownDuringAPassIsVisitedWhenItComesLaterInCreationOrder) {
    Shower* shower = scene.createObject("shower")->addComponent<Shower>();
    GameObject* later = scene.createObject("later");
    later->setActive(false);
    later->addComponent<Ticker>();
    shower->other = later;
    frame(); // shower starts and shows `later`, which starts on the next frame
    shower->other = nullptr;
    EXPECT_EQ(frame(), (Calls{"later:fixedUpdate", "later:start", "shower:update", "later:update",
                              "later:lateUpdate"}));

    // Hidden by an earlier component in the same pass, it is skipped at once.
    shower->other = later;
    EXPECT_EQ(frame(), (Calls{"later:fixedUpdate", "shower:update"}));
}
