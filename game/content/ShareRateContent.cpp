#include "game/content/ShareRateContent.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/content/UiKit.h"
#include "game/core/GlobalVariables.h"
#include "game/menu/GameButtonManager.h"
#include "game/services/RateUsManager.h"

namespace zumbrel {

namespace {
using namespace UiKit;

const Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1.0f};

// Replaces whatever the button did with one named operation.
void rebind(GameObject* obj, const char* component, const char* operation) {
    Button* b = obj ? obj->getComponent<Button>() : nullptr;
    if (!b) {
        Log::debug(std::string("share and rate: no button for ") + component + "." + operation);
        return;
    }
    b->removeAllListeners();
    b->boundOperations.clear();
    HandlerRegistry::bind(b, component, operation);
}

void wireRatePanel(GlobalVariables& hub) {
    auto* rate = hub.gameObject()->getComponent<RateUsManager>();
    GameButtonManager* buttons = hub.gameObject()->getComponent<GameButtonManager>();
    GameObject* panel = buttons ? buttons->rateUsPanel.get() : nullptr;
    GameObject* card = panel ? panel->find("card") : nullptr;
    if (!rate || !card) {
        Log::debug("share and rate: the rate panel is missing");
        return;
    }
    Ref<GameObject>* stars[] = {&rate->button1, &rate->button2, &rate->button3, &rate->button4, &rate->button5};
    for (int k = 1; k <= 5; ++k) {
        GameObject* star = card->find("button" + std::to_string(k));
        if (!star) continue;
        if (!star->getComponent<Button>()) star->addComponent<Button>();
        rebind(star, "RateUsManager", ("clickButton" + std::to_string(k)).c_str());
        *stars[k - 1] = star;
    }
    rebind(card->find("continueButton"), "RateUsManager", "rateIt");
    rebind(card->find("closeRateUs"), "RateUsManager", "closeIt");
}

// The settings' QUIT GAME moves left to make room for SHARE beside it, like the rows above.
void addGameShare(Scene& scene, GlobalVariables& hub) {
    GameButtonManager* buttons = hub.gameObject()->getComponent<GameButtonManager>();
    GameObject* area = buttons ? buttons->settingsArea.get() : nullptr;
    GameObject* card = area ? area->find("card") : nullptr;
    if (!card) {
        Log::debug("share and rate: the settings panel is missing");
        return;
    }
    if (GameObject* quit = card->find("showQuitPanelMain"))
        if (auto* rt = quit->getComponent<RectTransform>()) rt->anchoredPosition.x = -205;
    GameObject* share = button(scene, card, "shareSocial", "SHARE",
                               {.anchor = kCentre, .pos = {205, -370}, .size = {390, 110}},
                               {.bottom = Palette::pink, .top = Palette::pinkTop, .fontSize = 46});
    bindButton(share, "SocialShareManager", "shareSocial");
}

void addRankShare(Scene& scene) {
    GameObject* board = scene.find("scoreboardArea");
    GameObject* card = board ? board->find("card") : nullptr;
    if (!card) {
        Log::debug("share and rate: the world-rank board is missing");
        return;
    }
    // Under the title, above the board, where the eye lands after reading one's own row.
    GameObject* share = button(scene, card, "shareSocialQ", "SHARE MY RANK",
                               {.anchor = kTop, .pos = {0, -175}, .size = {440, 96}},
                               {.bottom = Palette::pink, .top = Palette::pinkTop, .fontSize = 40});
    bindButton(share, "SocialShareManager", "shareSocialQ");
}
} // namespace

void buildShareRateContent(Scene& scene, GlobalVariables& hub) {
    wireRatePanel(hub);
    addGameShare(scene, hub);
    addRankShare(scene);
}

} // namespace zumbrel
