/*
 * Checks the helper that registers several operations of one component under a shared group name.
 * Panel builds the helper in awake and adds two plain members, one that takes arguments and a
 * lambda; the tests then call them through the registry and read the panel's counters. Destroying
 * the panel has to remove the whole group.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/scene/Operations.h"

using namespace zumbrel;

namespace {

struct Panel : Behaviour<Panel> {
    int opened = 0, closed = 0;
    std::vector<std::string> picked;
    void awake() override {
        // The helper is a local that ends with awake, so the registrations have to live on in the
        // registry without it.
        Operations<Panel> ops("Panel", this);
        ops.add("open", &Panel::open);
        ops.add("close", &Panel::close);
        ops.add("pick", &Panel::pick);
        ops.add("openTwice", [this] {
            open();
            open();
        });
    }
    void open() { ++opened; }
    bool close() { return ++closed > 0; }  // what it returns is not used
    void pick(const HandlerRegistry::Args& a) { picked = a; }
};

class OperationsTest : public ::testing::Test {
protected:
    void SetUp() override { HandlerRegistry::clear(); }
    void TearDown() override { HandlerRegistry::clear(); }
    Scene scene;
};

} // namespace

TEST_F(OperationsTest, EachLineRegistersTheNamedMemberOfItsOwner) {
    Panel* panel = scene.createObject("panel")->addComponent<Panel>();
    // The expected order is alphabetical, not the order of the add calls.
    EXPECT_EQ(HandlerRegistry::list(),
              (std::vector<std::string>{"Panel.close", "Panel.open", "Panel.openTwice", "Panel.pick"}));
    EXPECT_TRUE(HandlerRegistry::invoke("Panel", "open"));
    EXPECT_TRUE(HandlerRegistry::invoke("Panel", "close"));
    EXPECT_TRUE(HandlerRegistry::invoke("Panel", "openTwice"));
    EXPECT_TRUE(HandlerRegistry::invoke("Panel", "pick", {"3", "gold"}));
    // One call from open and two from openTwice make 3.
    EXPECT_EQ(panel->opened, 3);
    EXPECT_EQ(panel->closed, 1);
    EXPECT_EQ(panel->picked, (std::vector<std::string>{"3", "gold"}));
}

TEST_F(OperationsTest, TheOperationsGoWithTheirOwner) {
    Panel* panel = scene.createObject("panel")->addComponent<Panel>();
    GameObject::destroy(panel->gameObject());
    scene.flushDestroys();
    EXPECT_FALSE(HandlerRegistry::has("Panel", "open"));
    EXPECT_TRUE(HandlerRegistry::list().empty());
}
