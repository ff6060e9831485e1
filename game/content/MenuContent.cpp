/*
 * Builds the menu's dialogs, notices and in-level overlay buttons in code and wires them to the
 * managers on the hub object. Buttons are tied to behaviour by handler name through bindTo(), and
 * those names are plain strings that the compiler does not check. A dialog builder makes a modal,
 * fills its card, hides it and returns it, and buildMenuContent() stores the result in the manager
 * that owns that dialog. All dialogs share one layer and are created in a fixed order, with the
 * quit questions and then the notices last so that they lie over the rest.
 */
#include "game/content/MenuContent.h"

#include <string>

#include "engine/Scene.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/content/ContentKit.h"
#include "game/content/UiKit.h"
#include "game/content/WheelContent.h"
#include "game/core/GlobalVariables.h"
#include "game/menu/GameButtonManager.h"
#include "game/gameplay/FlickHint.h"
#include "game/menu/BackKeyWatcher.h"
#include "game/menu/IsTablet.h"
#include "game/menu/PanelBehaviours.h"
#include "game/menu/QuitDialogs.h"
#include "game/menu/SettingsScreen.h"
#include "game/menu/ConsentRateDialogs.h"
#include "game/menu/SkinScreen.h"
#include "game/menu/GoldenPathEntry.h"
#include "game/menu/BoosterShop.h"

namespace zumbrel {

namespace {

using namespace UiKit;

// Anchors are fractions of the parent with y growing upward, so {0.5, 0} is the middle of the
// bottom edge. Offsets move inward from there: closeButton() uses {-40, -40} from kTopRight, while
// places on kBottom use a positive y.
const Vec2 kBottom{0.5f, 0.0f}, kTopRight{1.0f, 1.0f}, kTopLeft{0.0f, 1.0f};

// Skips a null object and an object without a Button, so callers can pass the result of a lookup
// or an unset reference directly. The skip is silent: a button that was not found simply gets no
// handler. Every handler is bound under the one name "GameButtonManager", including those for the
// shop, settings and quit dialogs.
void bindTo(GameObject* obj, const std::string& handler) {
    if (!obj) return;
    if (auto* b = obj->getComponent<Button>()) HandlerRegistry::bind(b, "GameButtonManager", handler);
}

// A button named after the handler it calls.
GameObject* handlerButton(Scene& scene, GameObject* parent, const std::string& handler, const std::string& caption,
                          Place place, ButtonStyle style = {}) {
    // The handler string serves as both object name and binding, so changing it also changes the
    // name a lookup would need. Where the two must differ, call button() and bindTo() separately,
    // as continueButton() does.
    GameObject* b = button(scene, parent, handler, caption, place, style);
    bindTo(b, handler);
    return b;
}

// A panel's continue button: always the child "continueButton", whatever it does.
GameObject* continueButton(Scene& scene, GameObject* parent, const std::string& handler, const std::string& caption,
                           Vec2 size, float fontSize) {
    // Several dialogs have a child of this name, each under its own card, so a search for it has
    // to start from the panel and not from the scene.
    GameObject* b = button(scene, parent, "continueButton", caption, {.anchor = kBottom, .pos = {0, 150}, .size = size},
                           {.fontSize = fontSize});
    bindTo(b, handler);
    return b;
}

// The round grey close button in a card's top right corner.
GameObject* closeButton(Scene& scene, GameObject* card, const std::string& handler) {
    GameObject* b = iconButton(scene, card, handler, "X", kTopRight, {-40, -40}, 100, Palette::grey, Palette::greyTop);
    bindTo(b, handler);
    return b;
}

// Body copy: regular weight, wrapped over as many lines as it needs.
GameObject* body(Scene& scene, GameObject* parent, const std::string& name, const std::string& text, Vec2 pos,
                 Vec2 size, float fontSize = 50) {
    GameObject* obj =
        label(scene, parent, {.name = name, .text = text, .place = {.pos = pos, .size = size},
                              .style = {.fontSize = fontSize, .bold = false}});
    // With shrinking off the text keeps its font size, so the caller has to pass a box tall enough
    // for the wrapped lines: two lines at size 52 get a height of 160 or 170 below.
    obj->getComponent<Text>()->shrinkToFit = false;
    return obj;
}

// Depends on modal() naming its content child "card". The dialog builders pass the result straight
// on as a parent without a null check, so that name must stay in step with modal().
GameObject* card(GameObject* modalPanel) { return modalPanel->find("card"); }

// Adds an Image but no Button, so a picture reacts to nothing by itself. The object is returned so
// that a mark can be laid on it, as the golden path's coin does with its "$". The white outline's
// alpha of 150 out of 255 makes it about 59 percent opaque.
GameObject* picture(Scene& scene, GameObject* parent, const std::string& name, Shape shape, Vec2 pos, Vec2 size,
                    Color bottom, Color top) {
    GameObject* obj = node(scene, parent, name, {.pos = pos, .size = size});
    auto* img = obj->addComponent<Image>();
    img->shape = shape;
    img->setGradient(bottom, top);
    img->outlineColor = Color(255, 255, 255, 150);
    img->outlineWidth = 5;
    img->shadowColor = Palette::shadow;
    img->shadowOffset = {0, -10};
    return obj;
}

// A short pill that pops up over everything ("ad not ready yet" and the like).
GameObject* notice(Scene& scene, GameObject* parent, const std::string& name, const std::string& text, Vec2 pos,
                   Color bottom = Palette::pink, Color top = Palette::pinkTop) {
    // The corner value of 65 is half the height of 130, which rounds the ends fully into a pill.
    // Change the two together.
    GameObject* n = panel(scene, parent, name, {.pos = pos, .size = {760, 130}}, bottom, top, 65);
    label(scene, n, {.name = "text", .text = text, .place = {.pos = {0, 2}, .size = {700, 100}},
                     .style = {.fontSize = 54}});
    n->setActive(false);
    return n;
}

// A settings row: caption on the left, an ON pill on the right with its OFF state over it.
GameObject* toggleRow(Scene& scene, GameObject* parent, const std::string& caption, const std::string& handler,
                      const std::string& offName, float y) {
    label(scene, parent, {.name = caption + "Caption", .text = caption, .place = {.pos = {-170, y}, .size = {420, 100}},
                          .style = {.fontSize = 62, .align = TextAlign::MiddleLeft}});
    GameObject* toggle =
        handlerButton(scene, parent, handler, "ON", {.pos = {230, y}, .size = {260, 120}}, {.fontSize = 60});
    // The OFF state is a child of the ON button with the same 260 by 120 size, so while active it
    // covers the ON caption completely, and it moves with the button.
    GameObject* off = panel(scene, toggle, offName, {.size = {260, 120}}, Palette::grey, Palette::greyTop, 38);
    label(scene, off, {.name = "caption", .text = "OFF", .place = {.pos = {0, 4}, .size = {230, 96}},
                       .style = {.fontSize = 60}});
    // The row reads ON until this cover is activated. The cover is returned instead of the button
    // because showing or hiding it is all it takes to switch the row's look.
    off->setActive(false);
    return off;
}

// The in-level overlay's own buttons and the level-1 hint.
void buildInLevelButtons(Scene& scene, GameButtonManager& buttons, BoosterShop& boosterShop, GameObject* gameui) {
    // The back key does the same: a first press asks, a second one closes the question.
    // The band's button row: home first from the left, the shop first from the right.
    const float d = HudBand::buttonSize, row = HudBand::buttonRow;
    iconButton(scene, gameui, "quitAction", "\xE2\x8C\x82", kTopLeft, {HudBand::fromLeft(0), row}, d, Palette::pink,
               Palette::pinkTop);
    bindTo(gameui->find("quitAction"), "quitAction");
    // Slots are counted from 0 at the screen's edge, so this is the fourth place from the left.
    // Slots 1 and 2 are not filled here.
    GameObject* gp = iconButton(scene, gameui, "openGoldenPathPanel", "G", kTopLeft, {HudBand::fromLeft(3), row}, d,
                                Palette::orange, Palette::gold);
    bindTo(gp, "openGoldenPathPanel");
    GameObject* shop = iconButton(scene, gameui, "openBoosterBuyPanel", "$", kTopRight, {HudBand::fromRight(0), row}, d,
                                  Palette::green, Palette::greenTop);
    bindTo(shop, "openBoosterBuyPanel");
    // The level-1 hint: the ball flies the way the finger drags, so the card shows an upward
    // drag. It sits above the banner, below the ball's start, takes no touches but its own,
    // and goes once the player has flicked the ball upward (FlickHint).
    GameObject* tutorial =
        node(scene, gameui, "mainTutorial", {.anchor = kBottom, .pos = {0, 290}, .size = {900, 220}});
    GameObject* hint =
        panel(scene, tutorial, "hintCard", {.size = {900, 220}}, Palette::panelBottom, Palette::panelTop, 60);
    picture(scene, hint, "finger", Shape::Circle, {-330, 0}, {150, 150}, Palette::orange, Palette::orangeTop);
    // The arrow is parented to the disc made just above, found by the name given to picture(), so
    // the two "finger" strings have to match.
    label(scene, hint->find("finger"), {.name = "arrow", .text = "\xE2\x86\x91",
                                        .place = {.pos = {0, 4}, .size = {120, 120}}, .style = {.fontSize = 96}});
    label(scene, hint, {.name = "hintTitle", .text = "DRAG UP, LET GO!", .place = {.pos = {90, 36}, .size = {640, 80}},
                        .style = {.fontSize = 54, .color = Palette::gold}});
    label(scene, hint, {.name = "hintText", .text = "The ball flies the way you drag.",
                        .place = {.pos = {90, -42}, .size = {620, 70}}, .style = {.fontSize = 42, .bold = false}});
    // FlickHint sits on the outer node and not on the card, and the same node goes into
    // buttons.mainTutorial, so hiding that one object takes the card, the texts and the close
    // button with it.
    tutorial->addComponent<FlickHint>();
    GameObject* gotIt =
        iconButton(scene, hint, "closeMainTutorial", "X", kTopRight, {-10, -10}, 80, Palette::grey, Palette::greyTop);
    bindTo(gotIt, "closeMainTutorial");
    tutorial->setActive(false);
    buttons.mainTutorial = tutorial;
    // These three buttons are not created here, only bound, so their references must be set before
    // this runs or bindTo() passes over them. The skin button shares its handler with the two menu
    // buttons in bindMenuPage().
    bindTo(buttons.inGameSkinButton.get(), "openSkinMenu");
    bindTo(buttons.inGameSpinnerButton.get(), "menuEarnButton");
    bindTo(boosterShop.inGameboosterButton.get(), "inGameBoosterButton");
}

// The menu page's buttons.
void bindMenuPage(Scene& scene, GlobalVariables& hub, GameButtonManager& buttons) {
    bindTo(hub.menuButton1.get(), "openSkinMenu");
    bindTo(hub.menuButton2.get(), "openSkinMenu");
    // Found by its full path, so renaming or moving any object along it leaves the settings button
    // without a handler and raises no error here.
    if (GameObject* settings = scene.find("canvas/menuPanel/environmentPanel/mainsettingsButton"))
        bindTo(settings, "showSettingsPanel");
    // Without a start panel neither button is made. BOOST calls the same handler as the "$" button
    // in the level, and the dialog then shows the price set that fits.
    if (GameObject* startPanel = buttons.startPanel.get()) {
        handlerButton(scene, startPanel, "openBoosterBuyPanel", "BOOST",
                      {.anchor = kBottom, .pos = {400, 700}, .size = {210, 120}},
                      {.bottom = Palette::pink, .top = Palette::pinkTop, .fontSize = 52});
        // The upgrade screen (armor, fuel, earnings) from the menu, facing BOOST: before this,
        // only the start bar's LEVEL UP led there.
        handlerButton(scene, startPanel, "showUpgradeAreaFromMenu", "ARMOR",
                      {.anchor = kBottom, .pos = {-400, 700}, .size = {210, 120}},
                      {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 52});
    }
}

// The main spin wheel.
GameObject* buildSpinner(Scene& scene, GameObject* layer) {
    GameObject* spinner = modal(scene, layer, "mainSpinner", {940, 1250}, "LUCKY SPIN");
    GameObject* spinCard = card(spinner);
    closeButton(scene, spinCard, "closeMainSpinner");
    // The wheel goes on the card, not on the panel, so it belongs to the dialog and is shown and
    // hidden along with it.
    buildWheel(scene, spinCard, WheelKind::Menu, {0, 110}, 600, -360);
    spinner->setActive(false);
    return spinner;
}

// The golden path's entry.
GameObject* buildGoldenPathPanel(Scene& scene, GameObject* layer) {
    GameObject* golden = modal(scene, layer, "goldenPathPanel", {940, 1150}, "GOLDEN PATH");
    GameObject* gpCard = card(golden);
    closeButton(scene, gpCard, "closeGoldenPathPanel");
    GameObject* coinPile = picture(scene, gpCard, "goldCoin", Shape::Circle, {0, 200}, {300, 300}, Palette::orange,
                                   Palette::gold);
    label(scene, coinPile, {.name = "mark", .text = "$", .place = {.pos = {0, 6}, .size = {220, 220}},
                            .style = {.fontSize = 170}});
    body(scene, gpCard, "goldenText", "A bonus level full of gold.\nGrab all you can!", {0, -50}, {820, 170}, 52);
    GameObject* gpFree = handlerButton(scene, gpCard, "enterGoldenPath", "PLAY FREE",
                                       {.anchor = kBottom, .pos = {0, 330}, .size = {600, 160}}, {.fontSize = 70});
    // One entry at a time, in the same place: free when it is due, for an ad otherwise.
    auto* entry = golden->addComponent<GolenPathPanel>();
    // Neither button is hidden here although both have the same place and size, so it is up to
    // GolenPathPanel to leave just one of them showing. It needs both pointers for that.
    entry->freeButton = gpFree;
    entry->adButton = handlerButton(scene, gpCard, "enterGoldenPathAds", "PLAY \xE2\x96\xB6 AD",
                                    {.anchor = kBottom, .pos = {0, 330}, .size = {600, 160}},
                                    {.bottom = Palette::orange, .top = Palette::orangeTop});
    golden->setActive(false);
    return golden;
}

// A booster the menu's shop sells for gold, in the level and from the menu.
struct Offer {
    // The key for boosterText() and the stem of the row's object name: "musta" gives "mustaOffer".
    const char* name;
    // A bare pointer taken from boosterText(); nothing is copied, so the text has to outlive the
    // offer.
    const char* caption;
    Shape shape;
    // The picture's gradient, bottom colour first and top colour second.
    Color a, b;
    // The height of the row's centre, measured from the centre of the card. The price buttons are
    // placed from it too.
    float y;
    // Handler names for the two price buttons of this offer. They also become the buttons' object
    // names.
    const char* inLevel;
    const char* fromMenu;
};

// Prices read as gold: the coin, then the amount.
void priceButton(Scene& scene, GameObject* parent, const char* handler, float y) {
    // The caption is left empty because the coin and the amount are laid over the button as
    // children. The 40 added to y lines the button up with the booster's name, which sits 40 above
    // its row's centre: for a row at 160 both end up at 200, for one at -150 both at -110.
    GameObject* b =
        handlerButton(scene, parent, handler, "", {.pos = {250, y + 40}, .size = {270, 120}}, {.fontSize = 56});
    coinIcon(scene, b, {-78, 0}, 62);
    // The amount is fixed text shared by every offer, so a price changed in the buy handlers does
    // not show up here by itself.
    label(scene, b, {.name = "price", .text = "6000", .place = {.pos = {30, 2}, .size = {160, 80}},
                     .style = {.fontSize = 54}});
}

// Boosters bought with gold: the dialog and its two "not enough gold" signs.
struct BoosterBuy {
    // Plain pointers that only carry the three objects to buildMenuContent(), which copies them
    // into BoosterShop's fields.
    GameObject* shop;
    GameObject* sign;
    GameObject* signMenu;
};

// One offer table feeds two passes, first the rows and then the price buttons, so that the buttons
// are created after the rows and lie over them.
BoosterBuy buildBoosterBuy(Scene& scene, GameObject* layer) {
    GameObject* shop = modal(scene, layer, "boosterBuyArea", {940, 1250}, "BOOSTERS");
    GameObject* shopCard = card(shop);
    closeButton(scene, shopCard, "closeBoosterBuyPanel");
    body(scene, shopCard, "shopText", "Power up for the next 20 levels.", {0, 380}, {820, 90}, 48);
    // Rows are 260 high, so the one at 160 ends at 30 and the one at -150 begins at -20, leaving a
    // gap of 50. A further offer needs its own free height, a boosterText() entry and two
    // handlers.
    const Offer offers[] = {
        {"musta", boosterText("musta").title, Shape::Star, Palette::orange, Palette::gold, 160, "buyMustaWithGold",
         "buyMustaWithGoldFromMenu"},
        {"spear", boosterText("spear").title, Shape::Triangle, Palette::blue, Palette::blueTop, -150,
         "buySpearWithGold", "buySpearWithGoldFromMenu"},
    };
    // Each row: the picture, the booster's name and, across the bottom, what it does.
    for (const Offer& o : offers) {
        GameObject* row = panel(scene, shopCard, std::string(o.name) + "Offer", {.pos = {0, o.y}, .size = {840, 260}},
                                Palette::panelBottom, Palette::panelTop, 40);
        picture(scene, row, "icon", o.shape, {-320, 25}, {140, 140}, o.a, o.b);
        label(scene, row, {.name = "name", .text = o.caption, .place = {.pos = {-60, 40}, .size = {300, 90}},
                           .style = {.fontSize = 58, .align = TextAlign::MiddleLeft}});
        label(scene, row, {.name = "line", .text = boosterText(o.name).line,
                           .place = {.pos = {0, -85}, .size = {780, 56}},
                           .style = {.fontSize = 34, .color = Palette::greyTop, .bold = false}});
    }
    // Both sets of price buttons sit in the same places, over the rows; openBoosterBuyPanel()
    // shows the set that fits where the player is (in a level, or on the menu).
    GameObject* inLevelOffers = node(scene, shopCard, "inLevelOffers", {.size = {940, 1250}});
    // Like inLevelOffers, this node has the card's own size of 940 by 1250 and sits at its centre,
    // so an offer's y means the same height here as it does for the row.
    GameObject* menuOffers = node(scene, shopCard, "menuOffers", {.size = {940, 1250}});
    // Prices read as gold: the coin, then the amount.
    for (const Offer& o : offers) {
        priceButton(scene, inLevelOffers, o.inLevel, o.y);
        priceButton(scene, menuOffers, o.fromMenu, o.y);
    }
    // The two sets overlap exactly, so only one may be active at a time. The in-level set is the
    // one left on after building.
    menuOffers->setActive(false);
    GameObject* sign =
        label(scene, shopCard, {.name = "notenoughGold", .text = "NOT ENOUGH GOLD!",
                                .place = {.anchor = kBottom, .pos = {0, 130}, .size = {820, 110}},
                                .style = {.fontSize = 70, .color = Palette::pink}});
    sign->setActive(false);
    // Same text, place and style as the sign above; only the object's name differs. Each goes into
    // its own BoosterShop field, so a change to the look has to be made twice.
    GameObject* signMenu =
        label(scene, shopCard, {.name = "notenoughGoldMenu", .text = "NOT ENOUGH GOLD!",
                                .place = {.anchor = kBottom, .pos = {0, 130}, .size = {820, 110}},
                                .style = {.fontSize = 70, .color = Palette::pink}});
    signMenu->setActive(false);
    shop->setActive(false);
    // The order follows the fields of BoosterBuy. All three have the same type, so a mix-up would
    // still compile.
    return {shop, sign, signMenu};
}

// Not enough gold: the offer of a rewarded video.
GameObject* buildNotEnoughGold(Scene& scene, GameObject* layer) {
    GameObject* poor = modal(scene, layer, "notEnoughGoldPanel", {920, 1000}, "NOT ENOUGH GOLD");
    GameObject* poorCard = card(poor);
    closeButton(scene, poorCard, "closeNotEnoughGoldPanel");
    GameObject* poorCoin = coinIcon(scene, poorCard, {0, 150}, 240);
    // The reward of 200 is written out in this mark, in the body text and on the button. All three
    // are fixed texts and have to be changed together.
    label(scene, poorCoin, {.name = "mark", .text = "+200", .place = {.pos = {0, 4}, .size = {200, 120}},
                            .style = {.fontSize = 70}});
    body(scene, poorCard, "poorText", "Watch a short video\nand get 200 gold.", {0, -90}, {800, 160}, 52);
    handlerButton(scene, poorCard, "notEnoughGoldReward", "GET 200 \xE2\x96\xB6",
                  {.anchor = kBottom, .pos = {0, 150}, .size = {600, 160}},
                  {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 66});
    poor->setActive(false);
    return poor;
}

// Out of fuel.
GameObject* buildRunOut(Scene& scene, GameObject* layer) {
    GameObject* runOut = modal(scene, layer, "runOutPanel", {920, 950}, "OUT OF FUEL");
    GameObject* runCard = card(runOut);
    closeButton(scene, runCard, "closeRunOutPanel");
    canIcon(scene, runCard, "can", {0, 140}, 220);
    body(scene, runCard, "runOutText", "Your tank is empty.\nRefill it to keep playing.", {0, -100}, {800, 160}, 52);
    // OK does the same as the X in the corner. The two objects still have different names, since
    // the X is called after its handler and this one is "continueButton".
    continueButton(scene, runCard, "closeRunOutPanel", "OK", {480, 150}, 70);
    runOut->setActive(false);
    return runOut;
}

// Settings: the nick, the sound and vibration switches and the links.
GameObject* buildSettings(Scene& scene, GameObject* layer, SettingsScreen& settings) {
    // Takes the SettingsScreen because three of its fields point at objects inside the panel: the
    // nick field and the two OFF covers. They are filled in here, while the panel itself is
    // returned for the caller to store.
    GameObject* settingsArea = modal(scene, layer, "settingsArea", {940, 1500}, "SETTINGS");
    GameObject* sCard = card(settingsArea);
    closeButton(scene, sCard, "closeSettingsPanel");
    label(scene, sCard, {.name = "nickCaption", .text = "YOUR NICK", .place = {.pos = {0, 520}, .size = {800, 80}},
                         .style = {.fontSize = 52, .color = Palette::gold}});
    GameObject* nickBox =
        panel(scene, sCard, "nickBox", {.pos = {0, 410}, .size = {800, 130}}, Color::hex(0xdfe4ff), Palette::white, 40);
    // The input gets a child of its own that fills the box, so the box stays a mere background.
    // SettingsScreen is given this object, not the InputField component on it.
    GameObject* nickField = fill(scene, nickBox, "settingsNickAreaField");
    auto* field = nickField->addComponent<InputField>();
    field->placeholder = "Tap to enter your nick";
    field->characterLimit = 16;
    field->fontSize = 58;
    settings.settingsNickAreaField = nickField;
    settings.soundsOff = toggleRow(scene, sCard, "SOUND", "soundOnOff", "soundsOff", 230);
    settings.vibrationOff = toggleRow(scene, sCard, "VIBRATION", "vibrationOnOff", "vibrationOff", 80);
    struct Link {
        const char* handler;
        const char* caption;
        Vec2 pos;
    };
    // A grid of two by two: buttons 390 wide centred at -205 and 205 run from -400 to -10 and from
    // 10 to 400, matching the 800 width of the nick box. Rows 140 apart with a height of 120 leave
    // the same gap of 20.
    const Link links[] = {{"showPrivacyPolicy", "PRIVACY", {-205, -90}},
                          {"consentShow", "AD CHOICES", {205, -90}},
                          {"rateUs", "RATE US", {-205, -230}},
                          {"SendEmail", "CONTACT", {205, -230}}};
    for (const Link& l : links)
        handlerButton(scene, sCard, l.handler, l.caption, {.pos = l.pos, .size = {390, 120}},
                      {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 48});
    handlerButton(scene, sCard, "showQuitPanelMain", "QUIT GAME", {.pos = {0, -370}, .size = {390, 110}},
                  {.bottom = Palette::grey, .top = Palette::greyTop, .fontSize = 46});
    continueButton(scene, sCard, "settingsContinue", "CONTINUE", {560, 160}, 76);
    settingsArea->setActive(false);
    return settingsArea;
}

// The consent question.
GameObject* buildConsent(Scene& scene, GameObject* layer) {
    // The card has no close button, so it offers nothing but the two answers.
    GameObject* consent = modal(scene, layer, "consent", {940, 1150}, "YOUR PRIVACY");
    GameObject* cCard = card(consent);
    body(scene, cCard, "consentText",
         "Ads keep Zumbrel free.\nMay our ad partners use your data to show ads that suit you?", {0, 160},
         {820, 380}, 50);
    handlerButton(scene, cCard, "consentYes", "YES, OK", {.anchor = kBottom, .pos = {0, 330}, .size = {560, 160}},
                  {.fontSize = 72});
    handlerButton(scene, cCard, "consentNo", "NO, THANKS", {.anchor = kBottom, .pos = {0, 150}, .size = {560, 130}},
                  {.bottom = Palette::grey, .top = Palette::greyTop, .fontSize = 56});
    consent->setActive(false);
    return consent;
}

// The rating offer.
GameObject* buildRateUs(Scene& scene, GameObject* layer) {
    GameObject* rate = modal(scene, layer, "rateUsPanel", {940, 1050}, "RATE US");
    GameObject* rCard = card(rate);
    closeButton(scene, rCard, "closeRateUs");
    body(scene, rCard, "rateText", "Enjoying Zumbrel?\nTell us with a few stars!", {0, 200}, {820, 170}, 54);
    // The x runs from -320 for i = 0 through 0 for i = 2 to 320 for i = 4, which keeps the row
    // centred with gaps of 10 between stars 150 wide. Despite names like "button1" the stars get
    // no handler here; RATE NOW below has one.
    for (int i = 0; i < 5; ++i) {
        picture(scene, rCard, "button" + std::to_string(i + 1), Shape::Star,
                {-320.0f + 160.0f * static_cast<float>(i), 10}, {150, 150}, Palette::orange, Palette::gold);
    }
    continueButton(scene, rCard, "rateUs", "RATE NOW", {560, 160}, 72);
    // The offer comes between levels; while it shows, the ball waits.
    rate->addComponent<PlayerMoveController>()->letMoveOnDisable = true;
    // letMoveOnDisable is set before this, so the flag is already in place when the panel is
    // hidden for the first time.
    rate->setActive(false);
    return rate;
}

// A quit question: stay (the first, big button) or quit.
GameObject* quitQuestion(Scene& scene, GameObject* layer, const std::string& name, const std::string& title,
                         const std::string& text, const std::string& stay, const std::string& stayCaption,
                         const std::string& quit) {
    // Of the six strings, name is the object's name, stay and quit are handler names, and title,
    // text and stayCaption are shown to the player. As they share a type, swapped arguments
    // compile without complaint.
    GameObject* question = modal(scene, layer, name, {920, 900}, title);
    GameObject* qCard = card(question);
    body(scene, qCard, "quitText", text, {0, 130}, {820, 200}, 52);
    handlerButton(scene, qCard, stay, stayCaption, {.anchor = kBottom, .pos = {0, 310}, .size = {600, 150}});
    handlerButton(scene, qCard, quit, "QUIT", {.anchor = kBottom, .pos = {0, 140}, .size = {440, 130}},
                  {.bottom = Palette::pink, .top = Palette::pinkTop, .fontSize = 60});
    question->setActive(false);
    return question;
}

}  // namespace

void buildMenuContent(Scene& scene, GlobalVariables& hub, GameObject* layer) {
    GameObject* hubObj = hub.gameObject();
    // The managers are held by reference, so the pointers assigned below land in the components on
    // the hub's object and not in copies.
    GameButtonManager& buttons = ContentKit::manager<GameButtonManager>(hubObj);
    BoosterShop& shop = ContentKit::manager<BoosterShop>(hubObj);
    GoldenPathEntry& golden = ContentKit::manager<GoldenPathEntry>(hubObj);
    SettingsScreen& settings = ContentKit::manager<SettingsScreen>(hubObj);
    ConsentRateDialogs& asks = ContentKit::manager<ConsentRateDialogs>(hubObj);
    QuitDialogs& quits = ContentKit::manager<QuitDialogs>(hubObj);
    // The overlay is optional: without a gameui its buttons and the hint are left out and
    // everything else is still built.
    if (GameObject* gameui = hub.gameui.get()) buildInLevelButtons(scene, buttons, shop, gameui);
    // Only binds and extends what exists, so the menu page has to be in the scene and its
    // references set on the hub and the button manager beforehand.
    bindMenuPage(scene, hub, buttons);
    buttons.mainSpinner = buildSpinner(scene, layer);
    golden.goldenPathPanel = buildGoldenPathPanel(scene, layer);
    const BoosterBuy buy = buildBoosterBuy(scene, layer);
    shop.boosterBuyArea = buy.shop;
    shop.notenoughGold = buy.sign;
    shop.notenoughGoldMenu = buy.signMenu;
    shop.notEnoughGoldPanel = buildNotEnoughGold(scene, layer);
    shop.runOutPanel = buildRunOut(scene, layer);
    settings.settingsArea = buildSettings(scene, layer, settings);
    asks.consent = buildConsent(scene, layer);
    asks.rateUsPanel = buildRateUs(scene, layer);
    // The quit questions, over everything else of the menu's.
    quits.quitpanel = quitQuestion(scene, layer, "quitpanel", "QUIT LEVEL?",
                                   "Back to the menu?\nThis run will be lost.", "quitNo", "KEEP PLAYING", "quitYes");
    // This pair has handlers of its own because the answer here leaves the game, while the
    // question above only gives up the run.
    quits.quitpanelMain =
        quitQuestion(scene, layer, "quitpanelMain", "QUIT GAME?", "Leaving already?\nYour progress is saved.",
                     "quitNoMain", "STAY", "quitYesMain");
    // Notices that pop up over it all.
    golden.goldenPathNotLoadedYet = notice(scene, layer, "goldenPathNotLoadedYet", "AD NOT READY YET", {0, -620});
    // Shares its spot and wording with the golden path's notice, but is a separate object so that
    // each manager can show and hide its own.
    ContentKit::manager<SkinScreen>(hubObj).menuSkinNotLoadedYet =
        notice(scene, layer, "menuSkinNotLoadedYet", "AD NOT READY YET", {0, -620});

    // The back key and the screen probe live with the menu's dialogs.
    layer->addComponent<BackKeyWatcher>();
    // Both components go on the layer, which this function leaves active, and not on one of the
    // dialogs, which all start hidden.
    layer->addComponent<IsTablet>();
}

} // namespace zumbrel
