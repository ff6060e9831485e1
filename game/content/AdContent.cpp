#include "game/content/AdContent.h"

#include "engine/Scene.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdOverlayView.h"
#include "game/content/UiKit.h"

namespace zumbrel {

namespace {

using namespace UiKit;

constexpr Vec2 kTop{0.5f, 1.0f}, kBottom{0.5f, 0.0f}, kCentre{0.5f, 0.5f}, kTopRight{1.0f, 1.0f};

// One line per house ad, each about something the game really has; the overlay shows them in
// turn, one per impression.
const std::vector<std::string> kHouseLines = {
    "Flick the ball up, beat the boss, break the castle!",
    "Walk the golden path: a whole level of gold.",
    "Race four rivals in the tournament and climb the world rank.",
    "Collect skins, boosters and armor for the way up.",
};

void bind(GameObject* obj, const char* operation) {
    HandlerRegistry::bind(obj->getComponent<Button>(), "AdOverlayView", operation);
}

// A small ball with a highlight, the game's own mark on its house ads.
void ballMark(Scene& scene, GameObject* parent, Vec2 pos, float size) {
    GameObject* ball = node(scene, parent, "adBall", kCentre, pos, {size, size});
    auto* img = ball->addComponent<Image>();
    img->shape = Shape::Circle;
    img->setGradient(Color::hex(0xff5a5f), Color::hex(0xffb0a0));
    img->outlineColor = Color::white();
    img->outlineWidth = 8;
}

GameObject* banner(Scene& scene, GameObject* canvas) {
    GameObject* strip = panel(scene, canvas, "adBanner", kBottom, {0, 80}, {1000, 150}, Palette::ink,
                              Palette::panelBottom, 24);
    label(scene, strip, "bannerTag", "AD", {0, 0.5f}, {70, 0}, {90, 60}, 36, Palette::greyTop);
    label(scene, strip, "bannerText", "ZUMBREL · flick up, break the castle!", kCentre, {40, 0}, {820, 100}, 46);
    strip->setActive(false);
    return strip;
}

} // namespace

void buildAdContent(Scene& scene, GameObject* canvas) {
    auto* view = canvas->addComponent<AdOverlayView>();
    view->houseLines = kHouseLines;
    view->banner = banner(scene, canvas);

    // The full-screen ad: a house card for the game on a dark backdrop that takes every click,
    // the banner's included.
    GameObject* overlay = fill(scene, canvas, "adOverlay");
    auto* backdrop = overlay->addComponent<Image>();
    backdrop->shape = Shape::Rectangle;
    backdrop->setGradient(Color::hex(0x101326), Color::hex(0x2b2f5a));
    backdrop->raycastTarget = true;
    view->overlay = overlay;
    view->overlayTitle = label(scene, overlay, "adTitle", "Ad", kTop, {0, -110}, {600, 90}, 54, Palette::greyTop);
    GameObject* card = panel(scene, overlay, "adCard", kCentre, {0, 60}, {900, 1080}, Palette::skyBottom,
                             Palette::skyTop, 56);
    label(scene, card, "adTag", "HOUSE AD", kTop, {0, -70}, {600, 70}, 44, Palette::white);
    ballMark(scene, card, {0, 250}, 230);
    label(scene, card, "adHeadline", "ZUMBREL", kCentre, {0, 20}, {820, 190}, 150, Palette::gold);
    GameObject* line = label(scene, card, "adLine", "", kCentre, {0, -190}, {780, 230}, 58, Palette::white, false);
    line->getComponent<Text>()->shrinkToFit = false;  // wraps over two lines instead of shrinking
    view->overlayLine = line;
    GameObject* learn = button(scene, card, "adClick", "LEARN MORE", kBottom, {0, 120}, {560, 150}, Palette::green,
                               Palette::greenTop, 60);
    bind(learn, "clickAd");
    view->overlayCountdown =
        label(scene, overlay, "adCountdown", "", kBottom, {0, 260}, {900, 110}, 70, Palette::gold);
    GameObject* close = iconButton(scene, overlay, "adClose", "X", kTopRight, {-100, -100}, 120, Palette::grey,
                                   Palette::greyTop);
    bind(close, "closeAd");
    view->closeButton = close;
    overlay->setActive(false);

    // A delivered reminder is the device's own notice, over any ad.
    GameObject* notice = panel(scene, canvas, "notice", kTop, {0, -140}, {980, 220}, Palette::panelBottom,
                               Palette::panelTop, 40);
    view->noticeTitle = label(scene, notice, "noticeTitle", "", kCentre, {0, 45}, {920, 80}, 54, Palette::gold);
    view->noticeText = label(scene, notice, "noticeText", "", kCentre, {0, -40}, {920, 80}, 42, Palette::white, false);
    notice->setActive(false);
    view->notice = notice;
}

} // namespace zumbrel
