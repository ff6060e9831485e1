/*
 * Counts hits into a chain and drives the banner that shows it. A counted hit stamps the time,
 * raises val, writes the texts and then replays the banner's entrance; update hides the banner
 * once it has stood long enough. Hiding does not end the chain: val returns to zero only on a late
 * hit or through resetCombos.
 */
#include "game/gameplay/ComboManager.h"

#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/scene/Operations.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/gameplay/LevelPlay.h"

namespace zumbrel {

double ComboManager::now() { return Time::realtimeSinceStartup; }

void ComboManager::awake() {
    Operations<ComboManager> ops("ComboManager", this);
    ops.add("combo", &ComboManager::combo);
    ops.add("resetCombos", &ComboManager::resetCombos);
}

void ComboManager::combo() {
    GlobalVariables& hub = theHub();
    if (!hub.comboOn || level_play::inRace()) return;
    const double t = now();
    // Hits at 0, 2 and 5.5 s give val 1, 2 and then 0, since 3.5 s is too long a gap; a hit at 6 s
    // starts again at 1.
    if (val != 0 && t - lastCombo > kChainSeconds) {
        // Too late: the chain is over, and this hit only closes it.
        val = 0;
        informedCombos.clear();
        return;
    }
    lastCombo = t;
    if (val != 0) {
        val += 1;
        setText();
    } else {
        val = 1;
    }
    if (val > 1) appear();
}

void ComboManager::resetCombos() {
    val = 0;
    informedCombos.clear();
}

const ComboData* ComboManager::getProperComboData() const {
    // Walking backwards finds the highest row reached, which relies on rising startVal: val 6
    // passes over 12 and 8 and stops at 5, GREAT. Below 2 no row fits.
    for (auto it = comboDatas.rbegin(); it != comboDatas.rend(); ++it)
        if (it->startVal <= val) return &*it;
    return nullptr;
}

void ComboManager::setText() {
    auto colour = [](const Ref<GameObject>& obj, Color c) {
        if (GameObject* o = obj.get())
            if (auto* t = o->getComponent<Text>()) t->color = c;
    };
    if (const ComboData* row = getProperComboData()) {
        hub_detail::setText(subText, row->comboText);
        lastWord = row->comboText;
        colour(text, row->color);
        colour(subText, row->color);
        // A word is remembered only when the hook returns true, so a refused GREAT is offered
        // again at 6 and 7. The search is by substring, so no rank word may be contained in
        // another.
        if (informedCombos.find(row->comboText) == std::string::npos && callHook(comboCounted, "ComboManager.comboCounted", row->comboText))
            informedCombos += row->comboText;
    } else {
        hub_detail::setText(subText, "HIT");
        lastWord = "HIT";
        colour(text, Color::white());
        colour(subText, Color::white());
    }
    hub_detail::setText(text, val == 2 ? std::string("DOUBLE") : std::to_string(val));
}

void ComboManager::appear() {
    appearTime = now();
    appeared = true;
    GameObject* banner = comboobj.get();
    if (!banner) return;
    banner->setActive(true);
    Tweens::killTweensOf(banner);
    auto seq = Tweens::sequence();
    // A banner still on screen shrinks away first, so every new count pops in from nothing.
    if (banner->localScale().x > 0) seq->append(Tweens::scaleTo(banner, {0, 0, 0}, 0.1f));
    seq->append(Tweens::scaleTo(banner, {1.35f, 1.35f, 1.35f}, 0.2f));
    seq->append(Tweens::scaleTo(banner, {1, 1, 1}, 0.1f));
    seq->setRealTime();
}

void ComboManager::disAppear() {
    if (!appeared) return;
    // Cleared first, or update would restart the shrinking every frame.
    appeared = false;
    GameObject* banner = comboobj.get();
    if (!banner) return;
    Tweens::killTweensOf(banner);
    Ref<GameObject> count = text;
    const int shownVal = val;
    auto seq = Tweens::sequence();
    seq->append(Tweens::scaleTo(banner, {1.3f, 1.3f, 1.3f}, 0.1f));
    seq->append(Tweens::scaleTo(banner, {0, 0, 0}, 0.2f));
    // The count is captured by value because a new hit may change val during the 0.3 s of
    // shrinking.
    seq->appendCallback([count, shownVal] { hub_detail::setText(count, std::to_string(shownVal)); });
    seq->setRealTime();
}

void ComboManager::update() {
    if (!systemOn || !appeared) return;
    if (now() - appearTime < disappearTime) return;
    disAppear();
    Log::debug("DISAPPEARED!");
}

} // namespace zumbrel
