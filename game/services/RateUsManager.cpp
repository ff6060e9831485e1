/*
 * Turns taps on a row of stars into a stored choice and acts on it. awake() registers the handlers
 * under their operation names; a star click repaints the row and leaves its number in lastClicked,
 * which rateIt() reads later to pick a branch. The outside effects run through the hooks, so this
 * code holds no store, mail or panel logic itself.
 */
#include "game/services/RateUsManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/scene/Operations.h"
#include "engine/ui/Image.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PermData.h"
#include "game/core/Hook.h"

namespace zumbrel {

namespace {
void setOpacity(GameObject* img, float alpha) {
    Image* image = img ? img->getComponent<Image>() : nullptr;
    if (!image) return;
    // Adding 0.5 rounds to the nearest step: 0.36 gives 91.8 and is stored as 92, 1.0 gives 255.
    // Alpha must stay within 0..1 to fit the byte.
    const auto a = static_cast<uint8_t>(alpha * 255.0f + 0.5f);
    // Only the opacity changes: the star keeps its colours.
    image->color.a = a;
    image->color2.a = a;
}
} // namespace

void RateUsManager::awake() {
    Operations<RateUsManager> ops("RateUsManager", this);
    ops.add("clickButton1", &RateUsManager::clickButton1);
    ops.add("clickButton2", &RateUsManager::clickButton2);
    ops.add("clickButton3", &RateUsManager::clickButton3);
    ops.add("clickButton4", &RateUsManager::clickButton4);
    ops.add("clickButton5", &RateUsManager::clickButton5);
    ops.add("rateIt", &RateUsManager::rateIt);
    ops.add("closeIt", &RateUsManager::closeIt);
}

void RateUsManager::start() { lastClicked = 5; }

GameObject* RateUsManager::star(int k) const {
    const Ref<GameObject>* stars[] = {&button1, &button2, &button3, &button4, &button5};
    // k counts from 1; outside 1..5 the result is null, which setOpacity() ignores.
    return k >= 1 && k <= 5 ? stars[k - 1]->get() : nullptr;
}

void RateUsManager::fadeButtonIn(GameObject* img) { setOpacity(img, 1.0f); }
void RateUsManager::fadeButtonOut(GameObject* img) { setOpacity(img, kDimmed); }

void RateUsManager::clickButton(int k) {
    // All five are repainted, so going from 5 down to 3 dims stars 4 and 5 again.
    for (int i = 1; i <= 5; ++i) {
        if (i <= k) fadeButtonIn(star(i));
        else fadeButtonOut(star(i));
    }
    lastClicked = k;
}

void RateUsManager::rateIt() {
    GlobalVariables& hub = theHub();
    if (lastClicked >= 4) {
        callHook(openStorePage, "the store page");
        Log::debug("SENT!!");
        return;
    }
    Log::debug("CLOSED!!");
    callHook(sendMail, "the support mail");
    PermData& p = *hub.permData;
    p.setRatedUs();
    p.rateUsClicked = true;
    closeIt();
}

void RateUsManager::closeIt() { callHook(closePanel, "closing the rate panel"); }

} // namespace zumbrel
