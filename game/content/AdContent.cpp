/*
 * Builds the banner, the full-screen ad and the notice as hidden objects on one canvas and hands
 * them to the AdOverlayView it adds there. From then on the view holds the pointers: to the roots
 * it can show and hide, and to the labels whose text changes. The ad's two buttons reach the view
 * by registered handler names, not by direct calls. The order of creation matters, since later
 * pieces are drawn over earlier ones.
 */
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

constexpr Vec2 kTop{0.5f, 1.0f}, kBottom{0.5f, 0.0f}, kTopRight{1.0f, 1.0f};

// One line per house ad, each about something the game really has; the overlay shows them in
// turn, one per impression.
const std::vector<std::string> kHouseLines = {
    "Flick the ball up, beat the boss, break the castle!",
    "Walk the golden path: a whole level of gold.",
    "Race four rivals in the tournament and climb the world rank.",
    "Collect skins, boosters and armor for the way up.",
};

// The class and the operation are plain strings, so renaming either on the view's side has to be
// matched here by hand. The object must already have its Button, as the lookup's result is passed
// on unchecked.
void bind(GameObject* obj, const char* operation) {
    HandlerRegistry::bind(obj->getComponent<Button>(), "AdOverlayView", operation);
}

// A small ball with a highlight, the game's own mark on its house ads.
void ballMark(Scene& scene, GameObject* parent, Vec2 pos, float size) {
    GameObject* ball = node(scene, parent, "adBall", {.pos = pos, .size = {size, size}});
    auto* img = ball->addComponent<Image>();
    img->shape = Shape::Circle;
    img->setGradient(Color::hex(0xff5a5f), Color::hex(0xffb0a0));
    img->outlineColor = Color::white();
    img->outlineWidth = 8;
}

GameObject* banner(Scene& scene, GameObject* canvas) {
    GameObject* strip = panel(scene, canvas, "adBanner", {.anchor = kBottom, .pos = {0, 80}, .size = {1000, 150}},
                              Palette::ink, Palette::panelBottom, 24);
    // The tag hangs from the strip's left edge, while the text is centred 40 to the right of the
    // middle, which leaves the left end to the tag.
    label(scene, strip, {.name = "bannerTag", .text = "AD",
                         .place = {.anchor = {0, 0.5f}, .pos = {70, 0}, .size = {90, 60}},
                         .style = {.fontSize = 36, .color = Palette::greyTop}});
    label(scene, strip, {.name = "bannerText", .text = "ZUMBREL · flick up, break the castle!",
                         .place = {.pos = {40, 0}, .size = {820, 100}}, .style = {.fontSize = 46}});
    strip->setActive(false);
    return strip;
}

} // namespace

void buildAdContent(Scene& scene, GameObject* canvas) {
    // The view lives on the canvas and not on one of its pieces, so hiding a piece does not switch
    // off the view that has to show it again.
    auto* view = canvas->addComponent<AdOverlayView>();
    view->houseLines = kHouseLines;
    view->banner = banner(scene, canvas);

    // The full-screen ad: a house card for the game on a dark backdrop that takes every click,
    // the banner's included.
    GameObject* overlay = fill(scene, canvas, "adOverlay");
    // The backdrop is the overlay's own Image, so hiding the overlay removes it too and it stops
    // taking clicks.
    auto* backdrop = overlay->addComponent<Image>();
    backdrop->shape = Shape::Rectangle;
    backdrop->setGradient(Color::hex(0x101326), Color::hex(0x2b2f5a));
    backdrop->raycastTarget = true;
    view->overlay = overlay;
    view->overlayTitle = label(scene, overlay, {.name = "adTitle", .text = "Ad",
                                                .place = {.anchor = kTop, .pos = {0, -110}, .size = {600, 90}},
                                                .style = {.fontSize = 54, .color = Palette::greyTop}});
    GameObject* card =
        panel(scene, overlay, "adCard", {.pos = {0, 60}, .size = {900, 1080}}, Palette::skyBottom, Palette::skyTop, 56);
    label(scene, card, {.name = "adTag", .text = "HOUSE AD",
                        .place = {.anchor = kTop, .pos = {0, -70}, .size = {600, 70}}, .style = {.fontSize = 44}});
    ballMark(scene, card, {0, 250}, 230);
    label(scene, card, {.name = "adHeadline", .text = "ZUMBREL", .place = {.pos = {0, 20}, .size = {820, 190}},
                        .style = {.fontSize = 150, .color = Palette::gold}});
    // Empty until one of houseLines is written into it. The box is 230 high for a font of 58,
    // which leaves room for the two lines.
    GameObject* line =
        label(scene, card, {.name = "adLine", .text = "", .place = {.pos = {0, -190}, .size = {780, 230}},
                            .style = {.fontSize = 58, .bold = false}});
    line->getComponent<Text>()->shrinkToFit = false;  // wraps over two lines instead of shrinking
    view->overlayLine = line;
    GameObject* learn = button(scene, card, "adClick", "LEARN MORE",
                               {.anchor = kBottom, .pos = {0, 120}, .size = {560, 150}}, {.fontSize = 60});
    bind(learn, "clickAd");
    view->overlayCountdown =
        label(scene, overlay, {.name = "adCountdown", .text = "",
                               .place = {.anchor = kBottom, .pos = {0, 260}, .size = {900, 110}},
                               .style = {.fontSize = 70, .color = Palette::gold}});
    // This hangs from the screen's corner, not the card's. It stays active here, so unless the
    // view hides it, it appears together with the overlay; the separate pointer lets the view
    // treat it on its own.
    GameObject* close = iconButton(scene, overlay, "adClose", "X", kTopRight, {-100, -100}, 120, Palette::grey,
                                   Palette::greyTop);
    bind(close, "closeAd");
    view->closeButton = close;
    overlay->setActive(false);

    // A delivered reminder is the device's own notice, over any ad. It sits low, in the strip
    // under the dialogs' cards: at the top it hid the open panel's title and its X.
    GameObject* notice = panel(scene, canvas, "notice", {.anchor = kBottom, .pos = {0, 80}, .size = {980, 140}},
                               Palette::panelBottom, Palette::panelTop, 36);
    // Measured from the panel's middle, the title takes −1 to 61 and the text below takes −60 to
    // −4, so the two do not overlap and both fit the 140 high panel.
    view->noticeTitle = label(scene, notice, {.name = "noticeTitle", .text = "",
                                              .place = {.pos = {0, 30}, .size = {920, 62}},
                                              .style = {.fontSize = 46, .color = Palette::gold}});
    view->noticeText =
        label(scene, notice, {.name = "noticeText", .text = "", .place = {.pos = {0, -32}, .size = {920, 56}},
                              .style = {.fontSize = 36, .bold = false}});
    notice->setActive(false);
    view->notice = notice;
}

} // namespace zumbrel
