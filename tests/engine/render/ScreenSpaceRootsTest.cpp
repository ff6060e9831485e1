/*
 * Checks that the list of screen-space roots a scene keeps gives the same answer as walking the
 * whole scene. A table of cases builds a fresh scene, asks for the roots so that the list exists,
 * changes the scene and asks again. Both answers are compared with the expected names and, pointer
 * by pointer, with the walk. A second test looks at two roots on one object, which their names
 * can't tell apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/ScreenSpace.h"

namespace zumbrel {
namespace {

class TestRoot : public Behaviour<TestRoot, ScreenSpaceRoot> {
public:
    void layOut(const Viewport&, ScreenItems&) override {}
};

// What the roots were before the scene kept a list of them: a walk of every shown object.
std::vector<ScreenSpaceRoot*> walkedRoots(const Scene& scene) {
    std::vector<ScreenSpaceRoot*> out;
    // The search for an outer root starts at the parent, so a root never finds itself and drops
    // out.
    for (ScreenSpaceRoot* r : scene.findComponents<ScreenSpaceRoot>(false))
        if (r->isActiveAndEnabled() && !ScreenSpaceRoot::under(r->gameObject()->parent())) out.push_back(r);
    // Equal sorting orders must stay in the order of the walk, which the expected names rely on;
    // an unstable sort could swap them.
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::string names(const std::vector<ScreenSpaceRoot*>& roots) {
    std::string s;
    // The separator is left out while the string is empty, so an empty list gives "", which some
    // cases expect.
    for (const ScreenSpaceRoot* r : roots) s += (s.empty() ? "" : " ") + r->gameObject()->name();
    return s;
}

TestRoot* root(Scene& s, const char* name, GameObject* parent = nullptr, int order = 0) {
    auto* r = s.createObject(name, parent)->addComponent<TestRoot>();
    r->sortingOrder = order;
    return r;
}

// One row of the table; before and after are root names in drawing order, joined by single spaces.
struct Case {
    const char* what;
    std::function<void(Scene&)> build;  // then the roots are asked once (the list is kept)
    std::function<void(Scene&)> change; // then asked again
    const char* before;
    const char* after;
};

TEST(ScreenSpaceRoots, KeptListAnswersAsTheWalkOfTheScene) {
    const std::vector<Case> cases = {
        {"sorting order, then hierarchy",
         [](Scene& s) {
             // Order 2 puts a behind b and c, which tie at 0 and keep their hierarchy order: "b c
             // a". Setting c to -1 then gives "c b a".
             root(s, "a", nullptr, 2);
             root(s, "b");
             root(s, "c");
         },
         [](Scene& s) { s.find("c")->getComponent<TestRoot>()->sortingOrder = -1; }, "b c a", "c b a"},
        {"a hidden root, and shown again",
         [](Scene& s) {
             root(s, "a");
             root(s, "b");
         },
         [](Scene& s) {
             // Nothing asks for the roots between hiding and showing a, so the two changes must
             // cancel out, while b, left hidden, drops out.
             s.find("a")->setActive(false);
             s.find("a")->setActive(true);
             s.find("b")->setActive(false);
         },
         "a b", "a"},
        {"a disabled root",
         [](Scene& s) {
             root(s, "a");
             root(s, "b");
         },
         [](Scene& s) { s.find("a")->getComponent<TestRoot>()->setEnabled(false); }, "a b", "b"},
        {"a root under an inactive parent",
         [](Scene& s) {
             GameObject* p = s.createObject("p");
             root(s, "a", p);
             root(s, "b");
         },
         [](Scene& s) { s.find("p")->setActive(false); }, "a b", "b"},
        {"a root inside another is drawn by the outer one, even a disabled one",
         [](Scene& s) {
             TestRoot* outer = root(s, "outer");
             // The plain object mid sits between the two roots, so looking only at the direct
             // parent would wrongly list inner.
             root(s, "inner", s.createObject("mid", outer->gameObject()));
         },
         [](Scene& s) { s.find("outer")->getComponent<TestRoot>()->setEnabled(false); }, "outer", ""},
        {"a destroyed root stays until the end of the frame",
         [](Scene& s) {
             root(s, "a");
             root(s, "b");
         },
         [](Scene& s) {
             // The destroyed object is still listed here; flushDestroys() stands in for the end of
             // the frame that removes it.
             GameObject::destroy(s.find("a"));
             EXPECT_EQ(names(ScreenSpaceRoot::roots(s)), "a b");
             s.flushDestroys();
         },
         "a b", "b"},
        {"the outer root's component destroyed: the inner one is a root",
         [](Scene& s) {
             TestRoot* outer = root(s, "outer");
             root(s, "inner", outer->gameObject());
             root(s, "last");
         },
         [](Scene& s) {
             // Only the component goes, and its object stays as the parent of inner. Unlike a
             // disabled outer root, a destroyed one no longer covers inner, which takes its place
             // ahead of last.
             GameObject::destroy(s.find("outer")->getComponent<TestRoot>());
             s.flushDestroys();
         },
         "outer last", "inner last"},
        {"moved under another root, and out again to the end",
         [](Scene& s) {
             root(s, "a");
             root(s, "b");
             root(s, "c");
         },
         [](Scene& s) {
             s.find("a")->setParent(s.find("b"));
             EXPECT_EQ(names(ScreenSpaceRoot::roots(s)), "b c");
             // By now a is found by its path under b. Moving it to the top level appends it, hence
             // "b c a" and not the first order.
             s.find("b/a")->setParent(nullptr);
         },
         "a b c", "b c a"},
        {"added later, earlier in the hierarchy",
         [](Scene& s) {
             s.createObject("a");
             root(s, "b");
         },
         [](Scene& s) {
             // The object a was created before b, so its late root must be placed first rather
             // than appended. The root c below it adds nothing, as a covers it.
             s.find("a")->addComponent<TestRoot>();
             root(s, "c", s.find("a"));
         },
         "b", "a b"},
        {"instantiated from a template; the template is never a root",
         [](Scene& s) {
             GameObject* t = s.createTemplate("panel");
             t->addComponent<TestRoot>();
             root(s, "a");
         },
         [](Scene& s) {
             GameObject* clone = GameObject::instantiate(s.findTemplate("panel"));
             clone->setName("clone");
             clone->getComponent<TestRoot>()->sortingOrder = -5;
         },
         "a", "clone a"},
        {"two roots on one object, in component order",
         [](Scene& s) {
             TestRoot* a = root(s, "a");
             a->gameObject()->addComponent<TestRoot>();
         },
         [](Scene& s) { s.find("a")->getComponents<TestRoot>()[0]->sortingOrder = 1; }, "a a", "a a"},
        {"a cleared scene, then a new root",
         [](Scene& s) { root(s, "a"); },
         [](Scene& s) {
             s.clear();
             // Asking here makes the scene answer while empty, so the new root has to join a list
             // already found empty.
             EXPECT_EQ(names(ScreenSpaceRoot::roots(s)), "");
             root(s, "b");
         },
         "a", "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene{"roots"};
        c.build(scene);
        // This first call has to come before the change, or the second answer would not test a
        // list that already existed.
        EXPECT_EQ(names(ScreenSpaceRoot::roots(scene)), c.before);
        EXPECT_EQ(ScreenSpaceRoot::roots(scene), walkedRoots(scene));
        c.change(scene);
        EXPECT_EQ(names(ScreenSpaceRoot::roots(scene)), c.after);
        EXPECT_EQ(ScreenSpaceRoot::roots(scene), walkedRoots(scene));
    }
}

// Two roots on one object keep their component order when the sort puts them level.
TEST(ScreenSpaceRoots, SameObjectRootsSortByOrderThenComponent) {
    Scene scene{"roots"};
    TestRoot* first = root(scene, "a");
    TestRoot* second = first->gameObject()->addComponent<TestRoot>();
    EXPECT_EQ(ScreenSpaceRoot::roots(scene), (std::vector<ScreenSpaceRoot*>{first, second}));
    first->sortingOrder = 1;
    EXPECT_EQ(ScreenSpaceRoot::roots(scene), (std::vector<ScreenSpaceRoot*>{second, first}));
}

} // namespace
} // namespace zumbrel
