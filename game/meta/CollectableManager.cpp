/*
 * Runs the collection chain from drop to reward. init() loads the counts and works out the current
 * collection, and startGenerateableProcess() has to run before generateItem() can drop, since its
 * countdown sets the flag that allows it. A touched item goes through collectItem(), which saves
 * the count and, at the goal, calls init() again to move the chain on. checkCompletedAction()
 * later shows the reward for the collection just before the current one, so it relies on that move
 * having happened.
 */
#include "game/meta/CollectableManager.h"

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Operations.h"
#include "game/core/GameServices.h"
#include "game/core/HubHelpers.h"
#include "game/core/RemoteDataManager.h"
#include "game/gameplay/GoldManager.h"
#include "game/gameplay/ScoreManager.h"
#include "game/gameplay/TimeManager.h"
#include "game/level/LevelGenerator.h"
#include "game/meta/IconTint.h"
#include "game/services/Analytics.h"
#include "game/services/EventController.h"
#include "game/services/SoundManager.h"

namespace zumbrel {

using hub_detail::show;

namespace {

// The "+1" of a pick-up, in the game's yellow.
constexpr Color kPickYellow = Color(255, 235, 4, 255);

void showText(const Ref<GameObject>& icon, bool shown) {
    if (GameObject* o = icon.get())
        if (GameObject* t = o->find("Text")) t->setActive(shown);
}

} // namespace

void CollectableManager::awake() {
    Operations<CollectableManager> ops("CollectableManager", this);
    ops.add("claimReward", &CollectableManager::claimReward);
    ops.add("openCollections", &CollectableManager::openCollections);
    ops.add("closeCollections", &CollectableManager::closeCollections);
}

// Null once the chain is done or when the list is too short for the index. The pointer goes into
// the vector, so it must not be kept across a change of the list's size.
Collectable* CollectableManager::current() {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(collectables.size())) return nullptr;
    return &collectables[static_cast<size_t>(currentIndex)];
}

nlohmann::json CollectableManager::report() const {
    nlohmann::json counts = nlohmann::json::object(), goals = nlohmann::json::object();
    for (const Collectable& c : collectables) {
        counts[c.name] = c.collected;
        goals[c.name] = c.toBeCollected;
    }
    // Items already picked up but not yet removed at the end of the frame are left out. Only
    // direct children of the container are looked at.
    int loose = 0;
    if (LevelGenerator* gen = theHub().levelGenerator.get())
        if (GameObject* box = gen->spawnAreaBullets.get())
            for (const auto& child : box->children())
                if (child->compareTag("collectable") && !child->destroyPending()) loose += 1;
    return {{"index", currentIndex}, {"counts", counts}, {"goals", goals}, {"generateable", generateable},
            {"inPlay", loose}};
}

// --- loading ---

void CollectableManager::init() {
    if (currentIndex > 3) return;
    Log::debug("***Collectable Init started..");
    for (size_t i = 0; i < collectables.size(); ++i) {
        Collectable& c = collectables[i];
        c.loadData();
        // The index moves while the loop runs, so the test below already uses the new value. With
        // only the first collection done, i = 0 sets the index to 1, i = 1 becomes the one shown
        // in play, and i = 2 and 3 turn into silhouettes.
        if (c.checkData()) currentIndex = static_cast<int>(i) + 1;
        if (static_cast<int>(i) > currentIndex) {
            // A later collection: a black silhouette in the row, nothing on the game screen.
            show(c.UIItem, false);
            IconTint::tintOf(c.UIItem.get(), Color(0, 0, 0, 255));
            IconTint::tintOf(c.UIItemOld.get(), Color(0, 0, 0, 255));
            showText(c.UIItem, false);
            showText(c.UIItemOld, false);
        } else {
            // Each pass hides the icon before it, so of the reached collections just the latest
            // keeps its icon on the game screen. After the fourth is done, its icon stays there.
            if (i > 0) show(collectables[i - 1].UIItem, false);
            show(c.UIItem, true);
            show(c.UIItemOld, true);
            IconTint::tintOf(c.UIItem.get(), Color::white());
            IconTint::tintOf(c.UIItemOld.get(), Color::white());
            showText(c.UIItem, true);
            showText(c.UIItemOld, true);
            c.setText();
        }
    }
}

// --- drops ---

void CollectableManager::startGenerateableProcess() {
    guarded("Err", [&] {
        // The old countdown is stopped first; otherwise two would run and could allow a drop too
        // early.
        stopRoutine(genCR);
        generateable = false;
        if (currentIndex > 3) return;
        generateableCountdown = RemoteDataManager::getData("collectable_prd");
        genCR = startRoutine(generateableProcess());
    });
}

Routine CollectableManager::generateableProcess() {
    for (;;) {
        co_await WaitForSeconds(1.0f);
        // A period of 3 allows a drop after three waits of a second. A period of 0 or less still
        // takes one wait, because the test follows the first step.
        generateableCountdown -= 1;
        if (generateableCountdown <= 0) {
            generateable = true;
            co_return;
        }
    }
}

void CollectableManager::generateItem(GameObject* destroyed) {
    // Any tag containing "boss" is refused, and a refused kill leaves the flag set, so the next
    // ordinary enemy can drop the item instead.
    if (!generateable || !destroyed || destroyed->tag().find("boss") != std::string::npos) return;
    try {
        Collectable* c = current();
        if (!c) return;
        GameObject* tmpl = c->item.get();
        if (!tmpl) throw MissingReference("no item for the collection " + c->name);
        // The pick-up grace is measured from this one time, shared by all items. A drop at 10.0 s
        // also holds back an older item still in play until 11.0 s.
        generateTime = Time::realtimeSinceStartup;
        const Vec3 at = destroyed->position();
        // Under the level's effect container, so leaving the level sweeps a missed item away.
        GameObject* parent = theHub().levelGenerator->spawnAreaBullets.get();
        // The item is born inside the killed enemy, which goes only at the end of the frame:
        // the enemy stops colliding now, so the overlap cannot swallow the item's push.
        for (Collider2D* col : destroyed->getComponents<Collider2D>()) col->setEnabled(false);
        GameObject* item = GameObject::instantiate(tmpl, {at.x, at.y, 0}, 0, parent);
        item->setActive(true);
        if (GameObject* hint = item->find("hint")) hint->setActive(currentIndex == 0 && c->collected == 0);
        // Odd goes left, even goes right: r = 3 pushes by (-20000, 20000), r = 4 by (20000,
        // 20000).
        const int r = Random::global().range(1, 5);
        if (auto* body = item->getComponent<Rigidbody2D>())
            body->addImpulse(TimeManager::pushOf({r % 2 == 1 ? -kDropForce : kDropForce, kDropForce}));
        // Clears the flag and starts a full new wait. It comes after the item is made, so a
        // missing template, which throws earlier, leaves the drop allowed for the next kill.
        startGenerateableProcess();
        Log::debug("GENERATED!!!");
    } catch (const std::exception& e) {
        Log::debug(std::string("Err: ") + e.what());
    }
}

// --- pick-ups ---

void CollectableManager::collectItem(GameObject* item) {
    // A picked item lives on until the end of the frame. This test keeps a second touch in that
    // time from counting it twice.
    if (!item || item->destroyPending()) return;
    // Touched while still leaving the enemy: it stays.
    if (Time::realtimeSinceStartup - generateTime < kPickupGrace) return;
    const Vec3 at = item->position();
    if (Collectable* c = current()) {
        c->collected += 1;
        // Must come before init(), which reads every count from the store again and would
        // otherwise lose this pick-up.
        c->saveData();
        c->setText();
        if (c->checkData()) {
            collectionFinished = true;
            const std::string name = c->name;
            try {
                Analytics::logEvent("clctbl_fin_" + name);
            } catch (const std::exception& e) {
                Log::debug(std::string("***Level Log Err:") + e.what());
            }
            init();
        }
    }
    // Runs even when no collection is current, so a leftover item still vanishes with its effect
    // but adds to no count.
    showPicked(item, at);
}

void CollectableManager::showPicked(GameObject* item, Vec3 at) {
    GameObject::destroy(item);
    GlobalVariables& hub = theHub();
    GameObject* parent = hub.levelGenerator ? hub.levelGenerator->spawnAreaBullets.get() : nullptr;
    // Effect, score text and vibration are each guarded on their own, so one failing does not hold
    // back the others or the count, which is saved by now.
    guarded("collect effect", [&] {
        if (GameObject* fx = collectEffect.get())
            GameObject::instantiate(fx, {at.x, at.y, -2}, 0, parent)->setActive(true);
    });
    guarded("collect score", [&] { hub.scoreManager->showScoreAnim(at, "+1", kPickYellow); });
    try {
        GameServices::vibrate(150);
    } catch (const std::exception& e) {
        Log::debug(std::string("Vibration Err: ") + e.what());
    }
}

// --- the reward ---

void CollectableManager::checkCompletedAction() {
    if (collectionFinished) {
        const Ref<GameObject>* pictures[] = {&collectRewardEgg, &collectRewardKey, &collectRewardNal,
                                             &collectRewardStar};
        if (currentIndex >= 1 && currentIndex <= kCollections) {
            // The index has already moved on: finishing the keys makes it 2, and picture 1, the
            // key, is shown.
            for (int i = 0; i < kCollections; ++i) show(*pictures[i], i == currentIndex - 1);
            show(collectRewardPanel, true);
            if (currentIndex == 1)
                guarded("***Level Log Err:", [] { theHub().eventController->trackAllEggsCollected(); });
        }
    }
    // Cleared whatever was shown, so one finished collection brings up the panel once.
    collectionFinished = false;
}

void CollectableManager::claimReward() {
    GlobalVariables& hub = theHub();
    // Guarded so that a failing sound cannot keep the gold from being paid.
    guarded("reward sound", [&] { hub.soundManager->playReward(); });
    hub.goldManager->increaseGold(kRewardGold);
    show(collectRewardPanel, false);
}

void CollectableManager::openCollections() {
    // The icon stays on the HUD in play, where a tap must not cover the level.
    if (!callHook(menuShowing, "CollectableManager.menuShowing")) return;
    show(collectionsPanel, true);
}

void CollectableManager::closeCollections() { show(collectionsPanel, false); }

void CollectableManager::spawnCollectEffect2(Vec3 at) {
    (void)at;
    // The burst is laid out on the screen it plays on; shown afresh it starts over.
    show(collectEffect2, false);
    show(collectEffect2, true);
}

} // namespace zumbrel
