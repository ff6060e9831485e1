// Every button the game scene binds by name must find its operation: a typo in a binding would
// otherwise show only as a log line when a player presses the button.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Button.h"
#include "game/GameFixture.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

namespace {
class BindingsTest : public GameFixture {};

std::string split(const std::string& bound, std::string& op) {
    const auto dot = bound.find('.');
    op = bound.substr(dot + 1);
    return bound.substr(0, dot);
}
} // namespace

TEST_F(BindingsTest, EveryBoundButtonOfTheBuiltSceneResolves) {
    // Past start-up: every manager has woken and registered.
    runner->runSeconds(6);
    std::set<std::string> missing;
    size_t bound = 0;
    for (Button* b : scene->findComponents<Button>(true))
        for (const std::string& name : b->boundOperations) {
            bound += 1;
            std::string op;
            const std::string component = split(name, op);
            if (!HandlerRegistry::has(component, op)) missing.insert(name + " (" + b->gameObject()->path() + ")");
        }
    EXPECT_GT(bound, 100u) << "the scene's buttons are bound by name";
    for (const std::string& m : missing) ADD_FAILURE() << "nothing registers " << m;
}
