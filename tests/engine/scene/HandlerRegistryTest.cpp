/*
 * Exercises a static table that maps a group name and an operation name to a callable. A component
 * registers its handler in awake, and a bound button or a direct invoke later reaches it by name
 * alone. The tests pin down that the lookup is late, that a handler goes away with its owner, and
 * that an exception in a handler stays inside invoke. Because the table outlives any one scene,
 * the fixture empties it before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Button.h"

using namespace zumbrel;

namespace {

struct Owner : Behaviour<Owner> {
    int calls = 0;
    std::vector<std::string> lastArgs;
    void awake() override {
        // The trailing this names the owner, which ties the entry to the component's lifetime; the
        // lambda's captured pointer would dangle if the entry stayed behind.
        HandlerRegistry::registerOperation("GameButtonManager", "retryWithNoAds",
                                           [this](const HandlerRegistry::Args& a) {
                                               ++calls;
                                               lastArgs = a;
                                           },
                                           this);
    }
};

class HandlerRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { HandlerRegistry::clear(); }
    void TearDown() override { HandlerRegistry::clear(); }
    Scene scene;
};

} // namespace

TEST_F(HandlerRegistryTest, ABoundButtonRunsTheOperationRegisteredByName) {
    Button* button = scene.createObject("retryWithNoAds")->addComponent<Button>();
    // Bound before the owner exists: the lookup happens at click time.
    HandlerRegistry::bind(button, "GameButtonManager", "retryWithNoAds");
    Owner* owner = scene.createObject("hub")->addComponent<Owner>();
    button->click();
    EXPECT_EQ(owner->calls, 1);
    EXPECT_TRUE(HandlerRegistry::invoke("GameButtonManager", "retryWithNoAds", {"7", "x"}));
    EXPECT_EQ(owner->calls, 2);
    EXPECT_EQ(owner->lastArgs, (std::vector<std::string>{"7", "x"}));
}

TEST_F(HandlerRegistryTest, AnOperationOfADestroyedOwnerIsGone) {
    LogCapture log;
    Owner* owner = scene.createObject("hub")->addComponent<Owner>();
    EXPECT_TRUE(HandlerRegistry::has("GameButtonManager", "retryWithNoAds"));
    GameObject::destroy(owner->gameObject());
    // No frame runs in this test, so the pending destruction is carried out by hand before the
    // lookup.
    scene.flushDestroys();
    EXPECT_FALSE(HandlerRegistry::invoke("GameButtonManager", "retryWithNoAds"));
    EXPECT_TRUE(log.contains("no operation GameButtonManager.retryWithNoAds"));
    EXPECT_TRUE(HandlerRegistry::list().empty());
}

TEST_F(HandlerRegistryTest, AThrowingHandlerIsLoggedAndCountsAsRun) {
    LogCapture log;
    HandlerRegistry::registerOperation("Menu", "open", [] { throw std::runtime_error("no panel"); });
    // True means that a handler was found and run, not that it succeeded.
    EXPECT_TRUE(HandlerRegistry::invoke("Menu", "open"));
    EXPECT_TRUE(log.contains("Menu.open failed: no panel"));
    EXPECT_EQ(HandlerRegistry::list(), std::vector<std::string>{"Menu.open"});
}
