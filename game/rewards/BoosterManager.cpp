/*
 * Owns the list of booster kinds and turns it into picker slots, a worn booster at a level's
 * start, and saved counts. init() must run first; after that initAreas() is the hinge, since it
 * derives the owned kinds, defaultSelected and selectedOne from each kind's count and mark. Picks
 * and grants change those counts or marks and then call it again. The start of a level reads the
 * result to wear either the picked booster or the default armour, and hooks carry the outcome to
 * the rest of the game.
 */
#include "game/rewards/BoosterManager.h"
#include "game/core/HubHelpers.h"

#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/Guard.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/scene/Operations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdPolicy.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PermData.h"
#include "game/core/RemoteDataManager.h"
#include "game/core/SavedNumber.h"
#include "game/gameplay/PlayerControl.h"
#include "game/level/LevelGenerator.h"
#include "game/services/Analytics.h"
#include "platform/Store.h"

namespace zumbrel {

namespace {
using hub_detail::show;

const Color kSlotIdle = Color::white();
// The default slot's "picked" tint: the game's green rather than a raw (0, 1, 0).
const Color kSlotPicked = Color::hex(0x37d86b);

void tint(GameObject* obj, Color c) {
    if (!obj) return;
    if (auto* img = obj->getComponent<Image>()) {
        img->gradient = false;
        img->color = c;
    }
}

void boosterErr(const std::exception& e) { Log::debug(std::string("Booster Err: ") + e.what()); }

// Turns a missing scene object into an exception, so a slot rebuild can stop at the single catch
// in initAreas instead of testing each lookup by hand.
GameObject* required(GameObject* obj, const char* what) {
    if (!obj) throw std::runtime_error(std::string("missing ") + what);
    return obj;
}

void setMovable(bool movable) {
    if (PlayerControl* ball = theHub().playerControl()) ball->movable = movable;
}

} // namespace

void BoosterManager::awake() {
    registerHandlers();
    // The legacy progress pair is only ever read.
    guarded("BoosterManager Err", [&] {
        // Without a store both fields keep the values they already had.
        if (Store* s = GameServices::store) {
            boosterLevel = readSavedInt(s, "boosterLevel", 1, 1, std::numeric_limits<int>::max());
            currentBoosterAchievemnt = readSavedInt(s, "currentBoosterAchievemnt", 10, 0, std::numeric_limits<int>::max());
        }
    });
}

void BoosterManager::registerHandlers() {
    Operations<BoosterManager> ops("BoosterManager", this);
    ops.add("selectDefault", &BoosterManager::selectDefault);
    ops.add("startWithBooster", &BoosterManager::startWithBooster);
    ops.add("showPurchaseArea", &BoosterManager::showPurchaseArea);
    ops.add("closePurchaseArea", &BoosterManager::closePurchaseArea);
    ops.add("applyBoosterUsage", &BoosterManager::applyBoosterUsage);
    ops.add("boosterModify", [this] { boosterModify(false); });
    ops.add("deactivateAll", &BoosterManager::deactivateAll);
    // "select ID" picks a kind the way its slot's click does.
    ops.add("select", [this](const HandlerRegistry::Args& a) {
        if (a.empty()) throw std::invalid_argument("select needs a kind id");
        // std::stoi throws by itself on text that is not a number, so a bad id also leaves the
        // handler as an exception.
        auto b = findKind(std::stoi(a[0]));
        if (!b) throw std::invalid_argument("no booster kind " + a[0]);
        select(b);
    });
    // "activateABooster ID LEVELS", as a grant from a reward would.
    ops.add("activateABooster", [this](const HandlerRegistry::Args& a) {
        if (a.size() < 2) throw std::invalid_argument("activateABooster needs a kind id and a count");
        activateABooster(std::stoi(a[0]), std::stoi(a[1]));
    });
}

// --- the list and the picker ---

void BoosterManager::init() {
    // Starting from an empty list lets init() run again without doubling the kinds. The new
    // objects begin unmarked, so the initAreas() call at the end falls back to the default slot.
    list.clear();
    auto add = [&](const Ref<GameObject>& picture, const Ref<GameObject>& ingame, int id, const char* name) {
        // The 10 is the kind's paidLevels, which activateMallet() and activateTwSpear() grant when
        // they are called without a count.
        auto b = std::make_shared<Booster>(picture.get(), ingame.get(), id, name, 10);
        b->init();
        list.push_back(b);
    };
    // The order of these calls is the order of the slots. With no spear levels but some for
    // twspear and musta, slot 0 shows twspear, slot 1 musta and slot 2 the plus.
    add(spearPicture, inGameSpear, SPEAR, "spear");
    add(twSpearPicture, inGametwSpear, TWSPEAR, "twspear");
    add(twKnivePicture, inGametwKnive, TWINKNIVE, "twinknive");
    // The name is part of the storage key, so this kind's levels live under "paid-musta" although
    // the code calls it mallet.
    add(malletPicture, inGameMallet, MALLET, "musta");
    add(protectorPicture, inGameProtector, PROTECTOR, "protector");
    add(protector2Picture, inGameProtector2, PROTECTOR2, "protector2");
    initAreas();
}

std::shared_ptr<Booster> BoosterManager::findKind(int id) const {
    for (const auto& b : list)
        if (b->id == id) return b;
    return nullptr;
}

void BoosterManager::syncCounts() {
    // malletLevels is only a copy of the kind's own count, so this has to follow each change of
    // counts. If the kind is not in the list, the copy keeps its last value.
    if (auto m = findKind(MALLET)) malletLevels = m->remainedLevels;
}

void BoosterManager::clearArea(GameObject* area) {
    GameObject* thearea = required(required(area, "slot")->find("thearea"), "slot's thearea");
    GameObject* button = required(thearea->parent(), "slot button");
    tint(button, kSlotIdle);
    show(area->find("text"), false);
    // initAreas adds a listener on every rebuild; without this removal one click would run once
    // for each rebuild so far.
    if (auto* b = button->getComponent<Button>()) b->removeAllListeners();
    for (const auto& ch : thearea->children()) GameObject::destroy(ch.get());
}

void BoosterManager::clearAreas() {
    for (const Ref<GameObject>& a : areas) clearArea(a.get());
}

void BoosterManager::initActives() {
    // A kind with no levels left gets no slot even if it is still marked as picked, which is how a
    // used-up booster gives way to the default armour.
    actives.clear();
    for (const auto& b : list)
        if (b->remainedLevels > 0) actives.push_back(b);
}

void BoosterManager::setText(GameObject* text, const Booster& booster) {
    if (!text) return;
    // clearArea hid the text during the rebuild, so it has to be switched on again here.
    text->setActive(true);
    // The count may sit on a badge whose own child "text" holds the digits.
    Text* t = text->getComponent<Text>();
    if (!t)
        if (GameObject* inner = text->find("text")) t = inner->getComponent<Text>();
    if (t) t->setText(std::to_string(booster.remainedLevels));
}

void BoosterManager::fillArea(const Booster& booster, GameObject* point, GameObject* area) {
    fillArea(booster.pictureTemplate.get(), point, area);
}

void BoosterManager::fillArea(GameObject* obj, GameObject* point, GameObject* area) {
    // Throwing, rather than skipping the picture, ends the rebuild in initAreas with a logged
    // reason.
    if (!obj || !point || !area) throw std::runtime_error("slot picture, marker or container missing");
    GameObject* pic = GameObject::instantiate(obj, area);
    pic->setActive(true);
    // Picture sits where the slot's marker is, at the marker's size.
    if (auto* rt = pic->getComponent<RectTransform>())
        if (auto* mark = point->getComponent<RectTransform>()) rt->anchoredPosition = mark->anchoredPosition;
    pic->setLocalScale(point->localScale());
}

void BoosterManager::initAreas() {
    try {
        // Tested before clearAreas, so a call made too early leaves the slots as they were.
        if (list.empty()) throw std::runtime_error("the booster list is not built yet");
        clearAreas();
        initActives();
        // Assumed true until a slot below turns out to hold the marked kind.
        defaultSelected = true;
        size_t index = 0;
        for (const Ref<GameObject>& ref : areas) {
            GameObject* area = ref.get();
            if (!area) continue;
            GameObject* thearea = required(area->find("thearea"), "thearea");
            GameObject* button = required(thearea->parent(), "slot button");
            GameObject* focus = button->find("focus");
            if (index < actives.size()) {
                std::shared_ptr<Booster> b = actives[index];
                show(button, true);
                show(button->parent(), true);
                if (auto* btn = button->getComponent<Button>()) {
                    // The listener holds the kind weakly, so a button does not keep alive a kind
                    // that a later init() has replaced; a click on such a leftover does nothing.
                    std::weak_ptr<Booster> weak = b;
                    btn->addListener([this, weak] {
                        auto kind = weak.lock();
                        if (!kind) return;
                        Log::debug("** " + kind->name + " clicked");
                        select(kind);
                    });
                }
                if (b->selected == 1) {
                    defaultSelected = false;
                    show(focus, true);
                    // This is the only place that sets selectedOne, and nothing clears it. It may
                    // hold an earlier pick while defaultSelected is true, so readers must test
                    // defaultSelected first.
                    selectedOne = b;
                } else {
                    tint(button, kSlotIdle);
                    show(focus, false);
                }
                setText(area->find("text"), *b);
                fillArea(*b, area->find("item"), thearea);
            } else if (index == actives.size()) {
                // The first free slot opens the shop.
                show(button, true);
                show(button->parent(), true);
                show(focus, false);
                if (auto* btn = button->getComponent<Button>()) btn->addListener([this] { showPurchaseArea(); });
                GameObject* item = area->find("item");
                fillArea(plusArea.get(), item, thearea);
                // fillArea has just added the plus under this container, so it is the last child.
                // Its scale from the marker is then replaced by 2 in x and y, keeping the marker's
                // z.
                if (!thearea->children().empty()) {
                    GameObject* plus = thearea->children().back().get();
                    const float z = item ? item->localScale().z : 1.0f;
                    plus->setLocalScale({2, 2, z});
                }
            } else {
                // Slots beyond the plus were emptied by clearArea and get no click. With two owned
                // kinds, slots 0 and 1 hold them, slot 2 is the plus and slots from 3 on end up
                // here.
                show(focus, false);
            }
            ++index;
        }
        tint(defaultArea.get(), defaultSelected ? kSlotPicked : kSlotIdle);
    } catch (const std::exception& e) {
        boosterErr(e);
    }
    // Runs after a caught error too, so malletLevels follows the list even when the slots could
    // not be built.
    syncCounts();
}

// --- selection ---

void BoosterManager::select(const std::shared_ptr<Booster>& booster) {
    if (!booster) return;
    callHook(hooks.armorPicked, "BoosterManager.armorPicked", false);
    // At most one kind may be marked, so the old marks go first. The new mark must then be set
    // before initAreas, which reads it to set the focus and selectedOne.
    deselectAll();
    booster->select();
    initAreas();
}

void BoosterManager::deselectAll() {
    // Only the marks and the tint change here; defaultSelected and selectedOne keep their old
    // values until the next initAreas.
    deSelectDefault();
    for (const auto& b : list) {
        b->deSelect();
        Log::debug(b->name + "  deselected!");
    }
}

void BoosterManager::deSelectDefault() { tint(defaultArea.get(), kSlotIdle); }

void BoosterManager::selectDefault() {
    deselectAll();
    deactivateAll();
    tint(defaultArea.get(), kSlotPicked);
    initAreas();
    callHook(hooks.armorPicked, "BoosterManager.armorPicked", true);
}

bool BoosterManager::isDefaultSelected() const {
    // Goes by the marks of the whole list, while defaultSelected looks only at kinds with levels
    // left. A marked kind with 0 levels therefore gives false here and true there.
    for (const auto& b : list)
        if (b->selected == 1) return false;
    return true;
}

std::shared_ptr<Booster> BoosterManager::getABooster(int id) const {
    Log::debug("****----->" + std::to_string(id));
    return findKind(id);
}

void BoosterManager::deactivateAll() {
    // Hides the in-level objects only; counts and picks stay as they are.
    for (const auto& b : list) b->deActivate();
}

bool BoosterManager::anyInLevelBoosterShowing() const {
    for (const auto& b : list)
        if (b->isActive()) return true;
    return false;
}

bool BoosterManager::malletShowing() const {
    auto m = findKind(MALLET);
    return m && m->isActive();
}

// --- the level's start ---

void BoosterManager::doModify(bool chargeFuel) {
    guarded("Booster Err", [&] {
        // Rebuilt first because counts may have changed since the picker was last drawn. A picked
        // mallet whose last level was used is no longer among the owned kinds, so this start takes
        // the default branch.
        initAreas();
        if (defaultSelected) {
            // chargeFuel is used on this branch alone; a start with a picked booster ignores it.
            callHook(hooks.armorLevelStarts, "BoosterManager.armorLevelStarts", chargeFuel);
        } else if (selectedOne) {
            selectedOne->activate();
        }
    });
}

void BoosterManager::boosterModify(bool isRetry) {
    (void)isRetry;
    // A retry starts just like a first try, with the fuel charge on.
    doModify(true);
}

// Differs from boosterModify only in the fuel flag. Neither of them takes a booster level;
// applyBoosterUsage does that.
void BoosterManager::boosterModifyNoUsage() { doModify(false); }

void BoosterManager::applyBoosterUsage() {
    try {
        // Relies on the pick found by the last initAreas and does not rebuild the slots. A kind
        // going from 1 to 0 thus keeps its slot and its worn object until something else refreshes
        // them.
        if (!defaultSelected && selectedOne) selectedOne->applyLevelUsage();
    } catch (...) {
        // Using up a level is bookkeeping; a failure must not hold up the level's start.
    }
    syncCounts();
}

void BoosterManager::startWithBooster(bool keepPick) {
    guarded("Booster Err", [&] {
        setMovable(true);
        // Must come before the test below, which reads the owned kinds it collects.
        initAreas();
        GlobalVariables& hub = theHub();
        // With nothing owned, a savedLevel of 2 goes straight into the level and 3 opens the
        // booster screen. One owned kind opens the screen at either level, unless noArmorScreen is
        // set.
        if (hub.noArmorScreen || (actives.empty() && hub.permData->savedLevel < 3)) {
            if (!keepPick) deselectAll();
            show(purchaseArea.get(), false);
            callHook(hooks.startFromMenu, "BoosterManager.startFromMenu");
        } else {
            callHook(hooks.showBoosterScreen, "BoosterManager.showBoosterScreen");
        }
    });
}

// --- grants ---

void BoosterManager::grant(int id, int64_t amount, FollowUp followUp, const char* name) {
    try {
        // This follow-up clears the old pick and the worn object before the count changes;
        // PickInGame does the same later, in its own case.
        if (followUp == FollowUp::PickNoStart) {
            deselectAll();
            deactivateAll();
            if (name) Log::debug(name);
        }
        std::shared_ptr<Booster> granted;
        for (const auto& b : list) {
            if (b->id != id) continue;
            b->remainedLevels = Booster::grantedLevels(b->remainedLevels, amount);
            // Saved before the follow-up runs, so an exception in the panel or slot work below
            // does not cost the player the levels.
            b->save();
            // Stays null when no kind has this id. The follow-up then still closes panels and
            // rebuilds slots, but picks nothing.
            if (!granted) granted = b;
        }
        syncCounts();
        switch (followUp) {
        case FollowUp::StartPath:
            closePurchaseArea();
            initAreas();
            // Bought to be worn: picked, so the level (or START on the upgrade screen) wears it.
            if (granted) select(granted);
            // Passing true keeps the pick made just above; with false, startWithBooster would
            // clear it when it skips the booster screen.
            startWithBooster(granted != nullptr);
            break;
        case FollowUp::Rebuild:
            // Adds the levels and redraws the slots without changing the pick.
            closePurchaseArea();
            initAreas();
            break;
        case FollowUp::PickNoStart:
            // The kind is picked but not shown on the ball; doModify wears it at the next level
            // start.
            closePurchaseArea();
            initAreas();
            if (granted) select(granted);
            initAreas();
            break;
        case FollowUp::PickInGame:
            // Meant for a level already running: the old object is hidden first so only the
            // granted one shows, and it is put on at once instead of waiting for doModify. The
            // shop is not touched.
            deselectAll();
            deactivateAll();
            initAreas();
            if (granted) select(granted);
            initAreas();
            if (granted) granted->activate();
            break;
        }
    } catch (const std::exception& e) {
        boosterErr(e);
    }
}

void BoosterManager::activateMallet() {
    auto m = findKind(MALLET);
    grant(MALLET, m ? m->paidLevels : 10, FollowUp::StartPath);
}
void BoosterManager::activateMallet(int val) { grant(MALLET, val, FollowUp::StartPath); }
// The protector grant goes to kind 6, as the shop's protector offer has always paid it.
void BoosterManager::activateProtector2(int val) { grant(PROTECTOR, val, FollowUp::StartPath); }
// The two overloads differ in more than the amount: this one adds 100 levels, picks the spear and
// goes on towards the level, while the one with a count only adds and redraws.
void BoosterManager::activatesingleSpear() { grant(SPEAR, 100, FollowUp::StartPath); }
void BoosterManager::activatesingleSpear(int val) { grant(SPEAR, val, FollowUp::Rebuild); }
void BoosterManager::activatesingleSpear5() {
    // Widened before multiplying so the product cannot wrap in 32 bits. A constant of 500000000
    // gives 2500000000, which grantedLevels sees as out of range and turns into 0.
    grant(SPEAR, static_cast<int64_t>(earnedLevelConstant) * 5, FollowUp::Rebuild);
}
void BoosterManager::activateTwSpear() {
    auto t = findKind(TWSPEAR);
    grant(TWSPEAR, t ? t->paidLevels : 10, FollowUp::StartPath);
}
void BoosterManager::activateTwSpear(int val) { grant(TWSPEAR, val, FollowUp::StartPath); }
void BoosterManager::activateABooster(int id, int levelSize) { grant(id, levelSize, FollowUp::Rebuild); }
void BoosterManager::activateMalletNoStart(int val) { grant(MALLET, val, FollowUp::PickNoStart, "activateMustaNoStart"); }
void BoosterManager::activateTwSpearNoStart(int val) {
    grant(TWSPEAR, val, FollowUp::PickNoStart, "activateTwSpearNoStart");
}
void BoosterManager::activateProtectorNoStart(int val) {
    grant(PROTECTOR, val, FollowUp::PickNoStart, "activateProtectorNoStart");
}
void BoosterManager::activateProtector2NoStart(int val) {
    grant(PROTECTOR2, val, FollowUp::PickNoStart, "activateProtector2NoStart");
}
void BoosterManager::activateInGameMallet(int val) { grant(MALLET, val, FollowUp::PickInGame); }
void BoosterManager::activateInGameSpear(int val) { grant(SPEAR, val, FollowUp::PickInGame); }
void BoosterManager::activateOnceOfMallet() { grant(MALLET, 1, FollowUp::PickInGame); }

void BoosterManager::wearForThisTry(int id) {
    guarded("Booster Err", [&] {
        auto booster = findKind(id);
        // Checked before anything is hidden, so an unknown id leaves the current booster on.
        if (!booster) {
            Log::debug("No booster of kind " + std::to_string(id) + " to wear");
            return;
        }
        // Only the in-level objects change. No level is taken and no mark moves, so
        // applyBoosterUsage would still charge the earlier pick, not the kind worn here.
        deactivateAll();
        booster->activate();
        Log::debug("Worn for this try: " + booster->name);
    });
}

// --- layouts and the legacy progress ---

void BoosterManager::setNew() {
    // Only the references are switched; the slots of this layout get their pictures and clicks at
    // the next initAreas.
    areas = areasNew;
    defaultArea = defaultAreaNew;
}

void BoosterManager::setNew2() {
    areas = areasNew2;
    defaultArea = defaultAreaNew2;
}

float BoosterManager::getSliderVal() const {
    if (currentBoosterAchievemnt == 0) return 0.0f; // a zero goal would divide by zero
    // A level of 3 with a goal of 10 gives 0.3. The result is not capped, so 15 of 10 gives 1.5.
    return static_cast<float>(boosterLevel) / static_cast<float>(currentBoosterAchievemnt);
}

void BoosterManager::setBoosterProgressBarLevelText(int level) {
    if (GameObject* o = boosterProgressBarLevelText.get())
        if (auto* t = o->getComponent<Text>()) t->setText(std::to_string(level));
}

void BoosterManager::updateBooserProgressTexts() {
    const std::string pair = std::to_string(boosterLevel) + "/" + std::to_string(currentBoosterAchievemnt);
    // The first two texts carry the prefix, as in "LVL 3/10"; the later ones show just "3/10".
    for (size_t i = 0; i < boosterProgressTexts.size(); ++i)
        if (GameObject* o = boosterProgressTexts[i].get())
            if (auto* t = o->getComponent<Text>()) t->setText(i < 2 ? "LVL " + pair : pair);
}

// --- the booster shop ---

void BoosterManager::showPurchaseArea() {
    GlobalVariables& hub = theHub();
    const bool menuUp = callHook(hooks.menuShowing, "BoosterManager.menuShowing");
    if (PlayerControl* ball = hub.playerControl()) ball->stopDamageEffect();
    // The progress bar belongs to a level, so it is left alone when the shop opens over the menu.
    // closePurchaseArea tests the menu again before bringing it back.
    if (!menuUp)
        if (GameObject* ui = hub.gameui.get()) show(ui->find("progressarea"), false);
    setMovable(false);
    // The event and the switch below have separate guards, so a failure in either one still lets
    // the shop open.
    guarded("showPurchaseArea event err", [&] {
        Analytics::logEvent("showPurchaseArea");
    });
    guarded("golded purchases switch", [&] {
        show(goldedPurchases.get(), RemoteDataManager::getData("goldedPurchases") != 0);
    });
    callHook(hooks.hideRunOut, "BoosterManager.hideRunOut");
    show(purchaseArea.get(), true);
}

void BoosterManager::closePurchaseArea() {
    GlobalVariables& hub = theHub();
    auto shownNow = [](GameObject* o) { return o && o->activeInHierarchy(); };
    const bool menuUp = callHook(hooks.menuShowing, "BoosterManager.menuShowing");
    const bool barUp = shownNow(hub.levelStartBar.get());
    const bool golden = hub.levelMode == LevelMode::GoldenPath;
    // The ball is freed only when play really resumes: with the menu or the level start bar up, or
    // in golden path mode, it stays as it was.
    if (!menuUp && !barUp && !golden) setMovable(true);
    // The progress bar also stays hidden while the not-enough-gold notice is showing.
    if (!menuUp && !callHook(hooks.notEnoughGoldShowing, "BoosterManager.notEnoughGoldShowing"))
        if (GameObject* ui = hub.gameui.get()) show(ui->find("progressarea"), true);
    show(purchaseArea.get(), false);
    // Reached on every close, including those made by grants; only PickInGame grants avoid it.
    hub.adPolicy->showMenuAd();
}

} // namespace zumbrel
