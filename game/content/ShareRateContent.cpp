#include "game/content/ShareRateContent.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ContentKit.h"
#include "game/content/UiKit.h"
#include "game/core/GlobalVariables.h"
#include "game/menu/ConsentRateDialogs.h"
#include "game/menu/SettingsScreen.h"
#include "game/online/RankManager.h"
#include "game/services/RateUsManager.h"

namespace zumbrel {

namespace {
using namespace UiKit;

const Vec2 kTop{0.5f, 1.0f};

// The screens worked on here are built by the menu's and the rank's set-up; a name that moved
// fails the scene's build with the name rather than leaving a button quietly unwired.
GameObject* required(GameObject* parent, const std::string& path) {
    GameObject* obj = parent ? parent->find(path) : nullptr;
    if (!obj) throw MissingReference("the share and rate set-up misses " + path);
    return obj;
}

// Replaces whatever the button did with one named operation.
void rebind(GameObject* obj, const std::string& component, const std::string& operation) {
    Button* b = obj->getComponent<Button>();
    if (!b) b = obj->addComponent<Button>();
    b->removeAllListeners();
    b->boundOperations.clear();
    HandlerRegistry::bind(b, component, operation);
}

// The stars become buttons; the send and close buttons go through the rating manager.
void wireRatePanel(GlobalVariables& hub) {
    auto& rate = ContentKit::manager<RateUsManager>(hub.gameObject());
    auto& asks = ContentKit::manager<ConsentRateDialogs>(hub.gameObject());
    GameObject* card = required(asks.rateUsPanel.get(), "card");
    Ref<GameObject>* stars[] = {&rate.button1, &rate.button2, &rate.button3, &rate.button4, &rate.button5};
    for (int k = 1; k <= 5; ++k) {
        GameObject* star = required(card, "button" + std::to_string(k));
        rebind(star, "RateUsManager", "clickButton" + std::to_string(k));
        *stars[k - 1] = star;
    }
    rebind(required(card, "continueButton"), "RateUsManager", "rateIt");
    rebind(required(card, "closeRateUs"), "RateUsManager", "closeIt");
}

// The settings' QUIT GAME moves left to make room for SHARE beside it, like the rows above.
void addGameShare(Scene& scene, GlobalVariables& hub) {
    auto& settings = ContentKit::manager<SettingsScreen>(hub.gameObject());
    GameObject* card = required(settings.settingsArea.get(), "card");
    if (auto* rt = required(card, "showQuitPanelMain")->getComponent<RectTransform>()) rt->anchoredPosition.x = -205;
    GameObject* share = button(scene, card, "shareSocial", "SHARE", {.pos = {205, -370}, .size = {390, 110}},
                               {.bottom = Palette::pink, .top = Palette::pinkTop, .fontSize = 46});
    bindButton(share, "SocialShareManager", "shareSocial");
}

// Under the title, above the board, where the eye lands after reading one's own row.
void addRankShare(Scene& scene, GlobalVariables& hub) {
    auto& rank = ContentKit::manager<RankManager>(hub.gameObject());
    GameObject* card = required(rank.scoreboardArea.get(), "card");
    GameObject* share = button(scene, card, "shareSocialQ", "SHARE MY RANK",
                               {.anchor = kTop, .pos = {0, -175}, .size = {440, 96}},
                               {.bottom = Palette::pink, .top = Palette::pinkTop, .fontSize = 40});
    bindButton(share, "SocialShareManager", "shareSocialQ");
}
} // namespace

void buildShareRateContent(Scene& scene, GlobalVariables& hub) {
    wireRatePanel(hub);
    addGameShare(scene, hub);
    addRankShare(scene, hub);
}

} // namespace zumbrel
