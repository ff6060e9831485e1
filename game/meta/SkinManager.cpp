/*
 * Tracks which skins the player owns and puts the chosen one on the ball. initSkin has to run
 * first: it reads the saved choice and unlocks, numbers the skins by their place in the list and
 * wires the buttons. Later a purchase, a choice or a rewarded ad changes that state, and
 * checkModel then redraws a skin's buttons and, for the chosen one, copies its look to the ball
 * and the previews. Unlocks are saved by key but the choice as an index. Progress and the earn
 * offer are worked out from the saved level and the unlock levels.
 */
#include "game/meta/SkinManager.h"
#include "game/core/RemoteValues.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Operations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/GameServices.h"
#include "game/core/HubHelpers.h"
#include "game/core/RemoteDataManager.h"
#include "game/core/SavedNumber.h"
#include "game/core/PopMarker.h"
#include "game/core/SavedRecord.h"
#include "game/meta/SkinLooks.h"
#include "game/ads/AdPolicy.h"
#include "game/services/SoundManager.h"
#include "game/services/Analytics.h"
#include "game/core/PermData.h"
#include "game/level/LevelGenerator.h"
#include "game/gameplay/GoldManager.h"
#include "platform/Store.h"

namespace zumbrel {

using namespace hub_detail;

namespace {

// The chosen skin's button on the older skin page is tinted this yellow, the others white.
const Color kChosenTint = Color(255, 235, 4, 255);

// The cast to unsigned char matters: tolower is undefined for the negative values a plain char can
// hold.
std::string lowerCased(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

void showChild(const Ref<GameObject>& obj, const char* name, bool shown) {
    if (GameObject* o = obj.get())
        if (GameObject* c = o->find(name)) c->setActive(shown);
}

// Replaces the listeners instead of adding one, so running initSkin again does not make a single
// click act twice.
void onClick(GameObject* obj, std::function<void()> call) {
    Button* b = obj ? obj->getComponent<Button>() : nullptr;
    if (!b) return;
    b->removeAllListeners();
    b->addListener(std::move(call));
}

// Mode 1 offers skins for a rewarded ad, while mode 0, tested in initSkin, unlocks them by level.
// Buying with gold does not depend on the mode.
bool earnMode() { return RemoteDataManager::getData("skinmode") == 1; }

} // namespace

void SkinManager::awake() {
    Operations<SkinManager> ops("SkinManager", this);
    ops.add("initSkin", &SkinManager::initSkin);
    ops.add("sendItToAdForEarnSkin", &SkinManager::sendItToAdForEarnSkin);
    ops.add("loseSkinButton", &SkinManager::loseSkinButton);
    ops.add("checkAndShowSkinEarnPanel", &SkinManager::checkAndShowSkinEarnPanel);
    // What a click on a skin's button does, by the skin's key (the driver's way in).
    ops.add("activateSkin", [this](const HandlerRegistry::Args& a) {
        if (a.empty()) throw std::invalid_argument("activateSkin needs a skin key");
        SkinModel* m = getSkinByKey(a[0]);
        if (!m) throw std::invalid_argument("no skin '" + a[0] + "'");
        // Passes the button, not the key, to take the same path as a click; activateSkin therefore
        // still finds the skin by the button's name.
        activateSkin(m->buttonNew2.get());
    });
}

int SkinManager::savedLevel() const { return theHub().permData->savedLevel; }

int SkinManager::getHashResult(const std::string& key, int def) const {
    // A skin is unlocked (1) or not (0); the choice is an index into the list.
    return SavedInt(key, def, 0, std::numeric_limits<int>::max()).read();
}

void SkinManager::setHashResult(const std::string& key, int val) { SavedInt(key, 0, 0, std::numeric_limits<int>::max()).write(val); }

// --- the list ---

void SkinManager::initSkin() {
    models.clear();
    skinsSet.clear();
    unlocksSet.clear();
    buttonSet.clear();
    // A saved index can lie past the end if the list has become shorter. Only the value in memory
    // falls back to 0; the saved one stays until the next setChoice.
    current = getHashResult("skinchoice", 0);
    if (current < 0 || current >= static_cast<int>(skinModels.size())) {
        Log::debug("skinchoice " + std::to_string(current) + " names no skin: the first one is worn");
        current = 0;
    }
    const int saved = savedLevel();
    const bool levelMode = RemoteDataManager::getData("skinmode") == 0;
    for (size_t i = 0; i < skinModels.size(); ++i) {
        SkinModel& m = *skinModels[i];
        // The id is the skin's place in the list, and setChoice saves it. A skin inserted in the
        // middle would make saved choices point at a neighbour, so new ones belong at the end.
        m.id = static_cast<int>(i);
        models[m.key] = skinModels[i];
        skinsSet[m.key] = m.skinTemplate;
        buttonSet[m.key] = m.button;
        m.unlocked = m.key == "default" ? 1 : getHashResult(m.key, 0);
        GameObject* b2 = m.buttonNew2.get();
        // A press on the price tag also passes the outer button, because activateSkin goes by the
        // object's name. The Ref is read when the click fires, and a null is ignored there.
        Ref<GameObject> target(b2);
        auto click = [this, target] { activateSkin(target.get()); };
        onClick(b2, click);
        if (b2) {
            if (GameObject* price = b2->find("price")) {
                onClick(price, click);
                // The price tag is decoration: a skin without one still works.
                guarded([] { return std::string("skin price text"); },
                        [&] { setText(Ref<GameObject>(price->find("pricetext")), std::to_string(m.price)); });
            }
        }
        // A skin reached by level is then saved by unlockSkin, so it stays open even if its unlock
        // level is raised later.
        if (levelMode && saved >= m.unlockLevel) m.unlocked = 1;
        unlocksSet[m.key] = m.unlocked;
        if (m.unlocked == 1) unlockSkin(m);
        checkModel(m);
        // The last skin has no next one, so setSlider throws for it after writing its label;
        // guarded is there to keep that from stopping initSkin.
        const SkinModel* next = i + 1 < skinModels.size() ? skinModels[i + 1].get() : nullptr;
        guarded([&] { return "skin bar of " + m.key; }, [&] { setSlider(m, next); });
    }
    if (SkinModel* last = getLatestSkin(); last && last->unlockLevel < saved && levelCompPanel3Backup) {
        // Every skin is reached: the level end no longer shows the way to the next one.
        theHub().levelGenerator->levelCompPanel3End = levelCompPanel3Backup;
    }
}

void SkinManager::checkModel(SkinModel& model) {
    const bool chosen = current == model.id;
    if (GameObject* b = model.button.get())
        if (auto* img = b->getComponent<Image>()) img->color = chosen ? kChosenTint : Color::white();
    if (chosen) {
        currentSkin = models.count(model.key) ? models[model.key] : nullptr;
        applyLookToBall(model);
        // The worn skin counts as owned even if no unlock was saved for it. This has to happen
        // before locked is read below, or the chosen skin would show a lock.
        unlockSkin(model);
    }
    showChild(model.buttonNew, "selected", chosen);
    showChild(model.buttonNew2, "selected", chosen);
    if (model.key != "default") {
        const bool locked = model.unlocked != 1;
        showChild(model.buttonNew, "lockblack", locked);
        showChild(model.buttonNew, "Icon_Lock", locked);
        showChild(model.buttonNew2, "price", locked);
    }
}

// Copies single fields, not whole components: the ball keeps its own size, its shadow and whether
// its trail is emitting. A missing template or ball ends the call with nothing changed.
void SkinManager::applyLookToBall(const SkinModel& model) {
    GameObject* look = model.skinTemplate.get();
    GameObject* ball = theHub().player.get();
    if (!look || !ball) return;
    if (auto* from = look->getComponent<SpriteRenderer>(); from)
        if (auto* to = ball->getComponent<SpriteRenderer>()) {
            to->shape = from->shape;
            to->color = from->color;
            to->color2 = from->color2;
            to->gradient = from->gradient;
            to->outlineColor = from->outlineColor;
            to->outlineWidth = from->outlineWidth;
        }
    if (auto* from = look->getComponent<TrailRenderer>(); from)
        if (auto* to = ball->getComponent<TrailRenderer>()) {
            to->startColor = from->startColor;
            to->endColor = from->endColor;
            to->time = from->time;
            to->startWidth = from->startWidth;
        }
    // The damage cracks keep showing on every skin: light on a dark ball, dark on a light one.
    if (auto* from = look->getComponent<SpriteRenderer>()) {
        // Brightness from 0 to 255, averaged over both ends of the gradient. The eight ball's
        // colours give about 20 and 65, so 42, and get light cracks; the classic skin's give about
        // 140 and 198, so 169, and get dark ones.
        const auto light = [](Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; };
        const bool dark = (light(from->color) + light(from->color2)) / 2 < 110;
        const Color crack = dark ? Color(235, 240, 255, 230) : Color(60, 10, 30, 230);
        for (SpriteRenderer* sr : ball->getComponentsInChildren<SpriteRenderer>(true))
            if (sr->gameObject()->name().rfind("crack", 0) == 0) sr->color = sr->color2 = crack;
    }
    // The old pattern is removed before the new one is copied in, or the shapes of two skins would
    // pile up. Child 0 is the "pattern" object made by buildSkinTemplate.
    if (GameObject* square = ball->find("Square")) {
        for (const auto& old : square->children()) GameObject::destroy(old.get());
        const bool patterned = look->childCount() > 0;
        square->setActive(patterned);
        if (patterned) GameObject::instantiate(look->child(0), square);
    }
    const SkinLook* picture = findSkinLook(model.key);
    for (const Ref<GameObject>& preview : choicePreviews) {
        GameObject* holder = preview.get();
        if (!holder || !picture) continue;
        for (const auto& old : holder->children()) GameObject::destroy(old.get());
        paintSkinPicture(*holder->scene(), holder, *picture);
    }
}

// Can be repeated without harm, as it writes the same 1 again. It leaves the price tag alone, so
// checkModel has to run afterwards to hide it.
void SkinManager::unlockSkin(SkinModel& model) {
    if (model.key == "default") return;
    model.unlocked = 1;
    unlocksSet[model.key] = 1;
    setHashResult(model.key, 1);
    showChild(model.buttonNew, "lockblack", false);
    showChild(model.buttonNew, "Icon_Lock", false);
    showChild(model.button, "lockpack", false);
}

void SkinManager::setChoice(int choice) {
    current = choice;
    setHashResult("skinchoice", choice);
}

void SkinManager::activateSkin(GameObject* skin) {
    if (!skin) return;
    // The button's object name in lower case is the skin's key, so renaming the object cuts the
    // button off from its skin.
    SkinModel* m = getSkinByKey(lowerCased(skin->name()));
    if (!m) {
        Log::debug("no skin for " + skin->name());
        return;
    }
    GlobalVariables& hub = theHub();
    const bool locked = m->unlocked != 1;
    const bool onSkinScreen = callHook(hooks.skinScreenShowing, "SkinManager.skinScreenShowing");
    // A locked skin is bought on the skin screen with enough gold; an unlocked one is only chosen.
    if (locked && (!onSkinScreen || hub.permData->gold < m->price)) {
        popMarker(hub.notEnoughGoldPopupTemplate.get(), skin, 0.5f);
        for (const auto& each : skinModels) checkModel(*each);
        return;
    }
    // Opened before the first write and kept to the end of the function, so the gold, the unlock
    // and the choice belong to one batch. A write moved above this line would fall outside it.
    StoreBatch purchase(GameServices::store);  // the price, the skin and the choice, or none
    if (locked) {
        hub.soundManager->playReward();
        hub.goldManager->decreaseGold(m->price);
        setHashResult(m->key, 1);
    }
    unlockSkin(*m);
    // Has to come before the loop, since checkModel compares current with each id. The loop covers
    // the whole list so that the skin worn until now loses its mark.
    setChoice(m->id);
    Log::debug("SELECTED!!!");
    for (const auto& each : skinModels) checkModel(*each);
}

// --- remote values ---

void SkinManager::setUnlockLevel(int id, int val) {
    if (id < 0 || id >= static_cast<int>(skinModels.size())) throw std::out_of_range("skin id " + std::to_string(id));
    skinModels[static_cast<size_t>(id)]->unlockLevel = val;
}

// activateSkin uses the new price at once, but the text on the price tag is written in initSkin.
void SkinManager::setPrice(int id, int val) {
    if (id < 0 || id >= static_cast<int>(skinModels.size())) throw std::out_of_range("skin id " + std::to_string(id));
    skinModels[static_cast<size_t>(id)]->price = val;
}

void SkinManager::setSkinMenuGoldText(int val) {
    skinMenuGoldReward = val;
    setText(skinMenuGoldText, "+" + std::to_string(val));
}

// --- finding skins ---

SkinModel* SkinManager::getLatestSkin() const { return skinModels.empty() ? nullptr : skinModels.back().get(); }

// Takes the first match in list order, so it relies on unlock levels that rise along the list.
// With 5, 10 and 15, level 11 gives the skin at 15. The second pass helps just past the end: at
// saved level 16 it still finds 15, from 17 on the result is null.
SkinModel* SkinManager::getNearestSkin(int level) const {
    for (const auto& m : skinModels)
        if (m->unlockLevel >= level) return m.get();
    const int saved = savedLevel();
    for (const auto& m : skinModels)
        if (m->unlockLevel >= saved - 1) return m.get();
    return nullptr;
}

// Goes by the id that initSkin assigns, so it needs that to have run; the first skin has no
// previous one and gives null.
SkinModel* SkinManager::getPreviousModel(const SkinModel& model) const {
    const int at = model.id - 1;
    if (at < 0 || at >= static_cast<int>(skinModels.size())) return nullptr;
    return skinModels[static_cast<size_t>(at)].get();
}

SkinModel* SkinManager::getSkinByKey(const std::string& key) const {
    const std::string k = trimmed(key);
    for (const auto& m : skinModels)
        if (m->key == k) return m.get();
    return nullptr;
}

// True on the level right after an unlock level. With 5, 10 and 15, level 11 finds 15 as nearest
// and 10 before it, and 10 + 1 matches; level 12 does not. Level 16 needs the separate test of the
// last skin, because the skin before the nearest is still the one at 10.
bool SkinManager::isProperToShow(int level) const {
    const SkinModel* last = getLatestSkin();
    if (!last) return false;
    if (level == last->unlockLevel + 1) return true;
    const SkinModel* nearest = getNearestSkin(level);
    const SkinModel* before = nearest ? getPreviousModel(*nearest) : nullptr;
    return before && level == before->unlockLevel + 1;
}

// Returns the skin just passed, not the coming one: the skin at 10 for level 11 in that example.
// It does not check that the level is a fitting one, so ask isProperToShow first.
SkinModel* SkinManager::offeredSkin(int level) const {
    SkinModel* last = getLatestSkin();
    if (!last) return nullptr;
    if (level == last->unlockLevel + 1) return last;
    const SkinModel* nearest = getNearestSkin(level);
    return nearest ? getPreviousModel(*nearest) : nullptr;
}

// --- progress ---

float SkinManager::sliderValue(int saved, int modelLevel, int nextLevel) {
    // With equal levels one of these two returns applies, so the division below never has a zero
    // divisor. Saved level 12 between 10 and 15 gives 0.4.
    if (saved >= nextLevel) return 1;
    if (saved < modelLevel) return 0;
    return static_cast<float>(saved - modelLevel) * 100.0f / static_cast<float>(nextLevel - modelLevel) / 100.0f;
}

void SkinManager::setSlider(SkinModel& model, const SkinModel* next) {
    if (GameObject* start = model.sliderStart.get(); start && start->childCount() > 0)
        setText(Ref<GameObject>(start->child(0)), std::to_string(model.unlockLevel));
    Log::debug("******" + model.key + " -> " + std::to_string(model.unlockLevel));
    if (!next) throw std::logic_error("no skin after " + model.key);
    const float v = sliderValue(savedLevel(), model.unlockLevel, next->unlockLevel);
    if (GameObject* bar = model.slider.get())
        if (auto* s = bar->getComponent<Slider>()) s->setValue(v);
}

// The way covered between two unlock levels, in whole percent. targetConstant shifts the level but
// not the choice of the two skins: between 10 and 15 at saved level 12, 0 gives 40 and -1 gives
// 20. With no skin ahead or none before, the catch returns 1.
int SkinManager::calculatePercent(int targetConstant) const {
    try {
        const int s = savedLevel();
        if (s + targetConstant == 0) return 1;
        const SkinModel* n = getNearestSkin(s);
        if (!n) throw std::logic_error("no skin ahead of level " + std::to_string(s));
        const SkinModel* p = getPreviousModel(*n);
        if (!p) throw std::logic_error("no skin before " + n->key);
        const int span = n->unlockLevel - p->unlockLevel;
        const int percent = span == 0 ? 0 : ((s + targetConstant) - p->unlockLevel) * 100 / span;
        // An empty bar would read as broken: it always shows a sliver.
        return percent == 0 ? 1 : percent;
    } catch (const std::exception& e) {
        Log::debug(std::string("calculatePercent: ") + e.what());
        return 1;
    }
}

void SkinManager::setCurrentTarget() {
    // The -1 gives the percentage as it stood one level earlier, so the saved level has to be
    // raised before this runs.
    previousPercent = calculatePercent(-1);
    targetPercent = calculatePercent(0);
}

// --- the earn offer ---

void SkinManager::checkAndShowSkinEarnPanel() {
    const int saved = savedLevel();
    if (!earnMode() || !isProperToShow(saved)) return;
    // A skin the player already has is not offered again (the free first skin among them).
    const SkinModel* offer = offeredSkin(saved);
    if (!offer || offer->unlocked == 1 || getHashResult(offer->key, 0) == 1) return;
    show(levelEndBoosterSkin, true);
}

void SkinManager::sendItToAdForEarnSkin() {
    GlobalVariables& hub = theHub();
    if (hub.adPolicy->isRewardedReady()) Analytics::logEventQuietly("rewarded_skin_earn");
    // The ad may outlast this object, so the callback holds a Ref and gives the skin only if the
    // manager is still there.
    Ref<SkinManager> self(this);
    hub.adPolicy->showRewarded(RewardedPlacement::skinEarn, [self] {
        theHub().soundManager->playReward();
        if (SkinManager* m = self.get()) m->earnSkinAfterAd();
    });
}

void SkinManager::earnSkinAfterAd() {
    GlobalVariables& hub = theHub();
    show(levelEndBoosterSkin, false);
    // earnedSkin has to hold the key by the time the ad ends; if it names no skin, only the
    // screens change. The skin is unlocked but not chosen, so the ball keeps its look.
    if (SkinModel* m = getSkinByKey(earnedSkin)) {
        unlockSkin(*m);
        checkModel(*m);
    }
    callHook(hooks.openSkinScreen, "SkinManager.openSkinScreen");
    if (GameObject* ui = hub.gameui.get())
        if (GameObject* p = ui->find("progressarea")) p->setActive(true);
}

void SkinManager::loseSkinButton() {
    GlobalVariables& hub = theHub();
    if (GameObject* ui = hub.gameui.get())
        if (GameObject* p = ui->find("progressarea")) p->setActive(true);
    show(levelEndBoosterSkin, false);
}

void SkinManager::applyRemote(const RemoteValues& values) {
    setSkinMenuGoldText(values.number("skinmenureward"));
    // Skin 0 is left out, and the names run one ahead of the ids: id 1 reads "skinlvl2n" and
    // "skinlvl2price". The list needs at least 18 skins, or the setters throw and end the loop.
    // Unlocks by level are worked out in initSkin, so levels set after it wait for its next run.
    for (int id = 1; id <= 17; ++id) {
        const std::string base = "skinlvl" + std::to_string(id + 1);
        setUnlockLevel(id, values.number(base + "n"));
        setPrice(id, values.number(base + "price"));
    }
}

} // namespace zumbrel
