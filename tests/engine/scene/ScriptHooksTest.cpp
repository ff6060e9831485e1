/*
 * Tests a static set of callbacks that report state, report a level and switch autoplay. Callbacks
 * may be given an owner; once it is destroyed they stop answering, while ownerless ones stay.
 * State is gathered from several named parts, and one that throws must not spoil the rest. The
 * fixture clears the hooks around each test because they are not tied to a scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/scene/ScriptHooks.h"

using namespace zumbrel;

namespace {
// Does nothing itself; it only serves as an owner that can be destroyed.
struct Reporter : Behaviour<Reporter> {};

class ScriptHooksTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptHooks::clear(); }
    void TearDown() override { ScriptHooks::clear(); }
    Scene scene;
};
} // namespace

TEST_F(ScriptHooksTest, HooksOfADestroyedOwnerStopAnswering) {
    Reporter* owner = scene.createObject("hub")->addComponent<Reporter>();
    bool autoplaying = false;
    ScriptHooks::setState("gold", [] { return std::string("10"); }, owner);
    // The callback returns JSON text, so a string value brings its own quotes.
    ScriptHooks::setState("app", [] { return std::string("\"up\""); });
    ScriptHooks::setLevel([] { return std::string("{\"areas\":3}"); }, owner);
    ScriptHooks::setAutoplay([&](bool on, const ScriptHooks::AutoplayMode&) { autoplaying = on; }, owner);

    EXPECT_EQ(ScriptHooks::state().size(), 2u);
    EXPECT_EQ(ScriptHooks::level(), "{\"areas\":3}");
    // The result says whether a hook answered, not which mode is on; the flag below shows that.
    EXPECT_TRUE(ScriptHooks::autoplay(true));
    EXPECT_TRUE(autoplaying);

    GameObject::destroy(owner->gameObject());
    scene.flushDestroys();
    const auto state = ScriptHooks::state();
    ASSERT_EQ(state.size(), 1u) << "only the ownerless part is left";
    EXPECT_EQ(state[0].first, "app");
    // Without a hook the result tests as false, so a caller can tell it from an empty level.
    EXPECT_FALSE(ScriptHooks::level());
    EXPECT_FALSE(ScriptHooks::autoplay(false));
}

TEST_F(ScriptHooksTest, AFailingStatePartIsLoggedAndLeftOut) {
    LogCapture log;
    // The return type is spelled out because a body that only throws would be deduced as void.
    ScriptHooks::setState("broken", []() -> std::string { throw std::runtime_error("no hub"); });
    ScriptHooks::setState("fine", [] { return std::string("1"); });
    const auto state = ScriptHooks::state();
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0].first, "fine");
    EXPECT_TRUE(log.contains("state 'broken' failed: no hub"));
}
