/*
 * Builds the world-rank screens and the connection panels as object trees, and hands the pieces
 * that change at run time to RankManager and InternetManager through their fields. Buttons are
 * wired by component and operation name through HandlerRegistry, so those strings must match what
 * is registered there. The modal panels, highlights, medals and arrows start inactive and wait for
 * a manager to show them. The rank texts hang on panels that other managers already hold, so those
 * panels must exist before buildRankContent runs; where one is null, its texts are skipped without
 * an error.
 */
#include "game/content/RankContent.h"

#include <string>

#include "engine/Scene.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/content/ContentKit.h"
#include "game/content/UiKit.h"
#include "game/core/GlobalVariables.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/GameButtonManager.h"
#include "game/online/InternetManager.h"
#include "game/online/RankManager.h"

namespace zumbrel {

namespace {

using namespace UiKit;

// Anchors are fractions of the parent, x from left to right and y from bottom to top. A position
// is an offset from its anchor, so {-40, -40} at kTopRight lies 40 units in from the right edge
// and 40 down from the top.
const Vec2 kTop{0.5f, 1.0f}, kBottom{0.5f, 0.0f}, kCentre{0.5f, 0.5f}, kLeft{0.0f, 0.5f}, kRight{1.0f, 0.5f},
    kTopRight{1.0f, 1.0f};
constexpr Color kGoldMedal = Color::hex(0xffc93c), kGoldMedalTop = Color::hex(0xfff08a);
constexpr Color kSilver = Color::hex(0x9aa6c8), kSilverTop = Color::hex(0xeef2ff);
constexpr Color kBronze = Color::hex(0xc0702e), kBronzeTop = Color::hex(0xf2a66a);
constexpr Color kRowBottom = Color::hex(0x343a96), kRowTop = Color::hex(0x4654c8);
constexpr Color kOwnBottom = Color::hex(0xff8a1e), kOwnTop = Color::hex(0xffc53d);
constexpr Color kUp = Color::hex(0x37d86b), kDown = Color::hex(0xff4f5e);

// Returns its argument so that a creation call can be wrapped and still yield the object. An
// object without a Button comes back unbound and nothing is reported; obj itself must not be null.
GameObject* bound(GameObject* obj, const char* component, const char* operation) {
    if (auto* b = obj->getComponent<Button>()) HandlerRegistry::bind(b, component, operation);
    return obj;
}

// Used for full sentences, which give up shrink-to-fit; an object without a Text is left as it is.
void wrapText(GameObject* obj) {
    if (auto* t = obj->getComponent<Text>()) t->shrinkToFit = false;
}

// The up or down arrow beside a rank text; hidden until a rank moves.
GameObject* arrow(Scene& scene, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, bool up,
                  float size) {
    // The height is 0.8 of the width, so size 56 gives a 56 by 44.8 triangle.
    GameObject* a = shapeNode(scene, parent, name, {.pos = pos, .size = {size, size * 0.8f}}, Shape::Triangle,
                              up ? kUp.scaled(0.8f) : kDown.scaled(0.8f), up ? kUp : kDown);
    // The creation call above passes no anchor, so the placement is repeated here with the
    // caller's one. Without it the arrow would not follow the text it belongs to, which uses the
    // same anchor.
    if (auto* rt = a->getComponent<RectTransform>()) rt->place(anchor, pos, {size, size * 0.8f});
    // Both directions share one upward triangle; the down arrow is that shape turned half round.
    if (!up) a->setLocalRotation(180);
    a->setActive(false);
    return a;
}

// One board row: the rank on the left, the nick, the score on the right; medals for the top
// three and an orange highlight for the player's own row, all hidden until a row needs them.
GameObject* rowTemplate(Scene& scene) {
    // The row is built once as a template. The root is 118 high and its panel 110, which leaves 8
    // units of each row uncovered.
    GameObject* t = scene.createTemplate("scoreBoardContent");
    t->addComponent<RectTransform>()->place(kTop, {0, 0}, {840, 118});
    GameObject* top = panel(scene, t, "toppanel", {.size = {840, 110}}, kRowBottom, kRowTop, 40);
    // Has the exact size of the row's own panel, so it covers that panel when shown. It must be
    // created before the tag, medals and labels, which have to appear on top of it.
    GameObject* selected = panel(scene, top, "selected", {.size = {840, 110}}, kOwnBottom, kOwnTop, 40);
    if (auto* img = selected->getComponent<Image>()) {
        img->outlineColor = Color::white();
        img->outlineWidth = 6;
    }
    selected->setActive(false);
    GameObject* you = panel(scene, top, "selected2", {.anchor = kRight, .pos = {-262, 0}, .size = {100, 44}},
                            Palette::pink, Palette::pinkTop, 22);
    label(scene, you, {.name = "you", .text = "YOU", .place = {.size = {92, 40}}, .style = {.fontSize = 30}});
    you->setActive(false);
    // A medal sits behind the rank of each of the three leading rows.
    const Color medalA[3] = {kGoldMedal, kSilver, kBronze}, medalB[3] = {kGoldMedalTop, kSilverTop, kBronzeTop};
    // Index 0 gives "rank1" in gold, 1 gives "rank2" in silver and 2 gives "rank3" in bronze. All
    // three take the same spot, so a row should show one at most.
    for (int i = 0; i < 3; ++i) {
        GameObject* m = shapeNode(scene, top, "rank" + std::to_string(i + 1), {}, Shape::Circle, medalA[i], medalB[i]);
        // Shares its anchor and position with the "rank" label below, which puts the number on the
        // medal; move the two together.
        if (auto* rt = m->getComponent<RectTransform>()) rt->place(kLeft, {100, 0}, {100, 100});
        if (auto* img = m->getComponent<Image>()) {
            img->outlineColor = Color::white();
            img->outlineWidth = 5;
            img->shadowColor = Palette::shadow;
            img->shadowOffset = {0, -6};
        }
        m->setActive(false);
    }
    label(scene, top, {.name = "rank", .text = "#", .place = {.anchor = kLeft, .pos = {100, 0}, .size = {170, 80}},
                       .style = {.fontSize = 42}});
    // Nicks align left and scores align right, so both columns keep a straight edge from row to
    // row whatever the text length.
    label(scene, top, {.name = "name", .text = "", .place = {.anchor = kLeft, .pos = {385, 0}, .size = {350, 80}},
                       .style = {.fontSize = 46, .align = TextAlign::MiddleLeft}});
    label(scene, top, {.name = "score", .text = "0", .place = {.anchor = kRight, .pos = {-100, 0}, .size = {180, 70}},
                       .style = {.fontSize = 48, .color = Palette::gold, .align = TextAlign::MiddleRight}});
    return t;
}

// The line between the leading rows and the rows around the player.
GameObject* separatorTemplate(Scene& scene) {
    // Has the rows' width and anchor, so it can stand in the same list, at about half a row's
    // height.
    GameObject* t = scene.createTemplate("scoreAyrac");
    t->addComponent<RectTransform>()->place(kTop, {0, 0}, {840, 60});
    // Offsets are -50, 0 and 50; with dots 22 wide this leaves gaps of 28.
    for (int i = 0; i < 3; ++i)
        shapeNode(scene, t, "dot" + std::to_string(i + 1), {.pos = {(i - 1) * 50.0f, 0}, .size = {22, 22}},
                  Shape::Circle, Palette::greyTop, Palette::white);
    return t;
}

// Everything is placed in the modal's "card" child. Only the panel itself is handed to RankManager
// here, so the field, alert and cover can be reached from it only by looking them up, and their
// names matter.
void buildNickArea(Scene& scene, RankManager* rank, GameObject* layer) {
    GameObject* area = modal(scene, layer, "nickArea", {940, 1150}, "WORLD RANK");
    GameObject* card = area->find("card");
    bound(iconButton(scene, card, "closeNickArea", "X", kTopRight, {-40, -40}, 100, Palette::grey, Palette::greyTop),
          "RankManager", "closeNickArea");
    GameObject* cup = shapeNode(scene, card, "cup", {.pos = {0, 330}, .size = {170, 170}}, Shape::Star, Palette::orange,
                                Palette::gold);
    (void)cup;
    // The wording comes from RankManager's constant, so a change to the text belongs there.
    GameObject* bodyText = label(scene, card, {.name = "body", .text = RankManager::kRankButtonText,
                                               .place = {.pos = {0, 130}, .size = {820, 220}},
                                               .style = {.fontSize = 48, .bold = false}});
    wrapText(bodyText);
    GameObject* box =
        panel(scene, card, "nickBox", {.pos = {0, -60}, .size = {780, 130}}, Color::hex(0xdfe4ff), Palette::white, 40);
    GameObject* fieldObj = fill(scene, box, "InputField");
    auto* field = fieldObj->addComponent<InputField>();
    field->placeholder = "Tap to enter your nick";
    field->characterLimit = 20;
    field->fontSize = 58;
    // Starts empty and hidden in the space between the nick box and the button.
    label(scene, card, {.name = "alert", .text = "", .place = {.pos = {0, -170}, .size = {780, 70}},
                        .style = {.fontSize = 44}})->setActive(false);
    bound(button(scene, card, "enterNickButton", "SEE MY RANK",
                 {.anchor = kBottom, .pos = {0, 150}, .size = {600, 160}}, {.fontSize = 68}),
          "RankManager", "enterNickButtonAction");
    // Blocks the field and the button while the nick's save is on its way.
    GameObject* cover = fill(scene, card, "disabled");
    // The cover is added last and fills the card, so it lies over everything created before it.
    // Being a raycast target is what makes it catch the touches; the colour, with alpha 90, only
    // dims.
    auto* dim = cover->addComponent<Image>();
    dim->shape = Shape::RoundedRectangle;
    dim->color = Color(10, 8, 40, 90);
    dim->raycastTarget = true;
    cover->setActive(false);
    area->setActive(false);
    rank->nickArea = area;
}

void buildBoard(Scene& scene, RankManager* rank, GameObject* layer) {
    GameObject* area = modal(scene, layer, "scoreboardArea", {960, 1620}, "WORLD RANK");
    GameObject* card = area->find("card");
    bound(iconButton(scene, card, "closeScoreBoardArea", "X", kTopRight, {-40, -40}, 100, Palette::grey,
                     Palette::greyTop),
          "RankManager", "closeScoreBoardArea");
    // The strip between the title and the well holds the share button (ShareRateContent).
    GameObject* well =
        panel(scene, card, "boardWell", {.pos = {0, -80}, .size = {900, 1240}}, Palette::ink, Palette::panelBottom, 40);
    // Three levels: the scroll object carries the ScrollView, the viewport lies inside it, and the
    // container is the content that moves and receives the rows.
    GameObject* scroll = node(scene, well, "scoreBoardScroll", {.size = {880, 1210}});
    GameObject* viewport = fill(scene, scroll, "viewport");
    GameObject* list = fill(scene, viewport, "container");
    auto* view = scroll->addComponent<ScrollView>();
    // With rows 118 high, nine rows need 12 + 9 * 118 + 8 * 10 = 1154 of the 1210 units in view,
    // so a tenth already calls for scrolling.
    view->content = list;
    view->spacing = 10;
    view->paddingTop = 12;
    view->paddingBottom = 12;
    GameObject* loading =
        label(scene, card, {.name = "loadingScoreBoard", .text = "LOADING...",
                            .place = {.anchor = kBottom, .pos = {0, 50}, .size = {700, 60}},
                            .style = {.fontSize = 40, .color = Palette::greyTop}});
    loading->setActive(false);
    // Sits almost where the loading text does, 54 against 50 units above the card's bottom, so
    // only one of the two should be active at a time.
    GameObject* failed = panel(scene, card, "failedScoreBoard", {.anchor = kBottom, .pos = {0, 54}, .size = {760, 72}},
                               Color::hex(0xb3203c), Color::hex(0xff4f5e), 36);
    label(scene, failed, {.name = "failedText", .text = "NO CONNECTION TO THE SERVER", .place = {.size = {720, 60}},
                          .style = {.fontSize = 36}});
    failed->setActive(false);
    area->setActive(false);
    rank->scoreboardArea = area;
    rank->container = list;
    // The templates are made here, once per board, and RankManager keeps them beside the container
    // their copies are meant for.
    rank->scoreBoardContent = rowTemplate(scene);
    rank->scoreAyrac = separatorTemplate(scene);
    rank->loadingScoreBoard = loading;
    rank->failedScoreBoard = failed;
}

// The menu's rank button and text, and the level-complete screen's rank text.
void buildRankTexts(Scene& scene, GlobalVariables& hub, RankManager* rank) {
    // This button already exists and is only wired here; the menu's button below is created as
    // well.
    if (GameObject* inGame = rank->rankButtonInGame.get()) bound(inGame, "RankManager", "rankButtonClickAction");
    GameButtonManager& buttons = ContentKit::manager<GameButtonManager>(hub.gameObject());
    if (GameObject* startPanel = buttons.startPanel.get()) {
        bound(button(scene, startPanel, "rankButtonMain", "WORLD RANK",
                     {.anchor = kTop, .pos = {0, -690}, .size = {520, 110}},
                     {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 52}),
              "RankManager", "rankButtonClickAction");
        GameObject* text =
            label(scene, startPanel, {.name = "mainRankText", .text = "World Rank: #0",
                                      .place = {.anchor = kTop, .pos = {0, -800}, .size = {560, 70}},
                                      .style = {.fontSize = 46, .color = Palette::gold}});
        text->setActive(false);
        rank->mainRankText = text;
        // Both arrows share one position, so at most one should show. The text reaches 280 units
        // right of centre and an arrow starts at 320 - 28 = 292, a gap of 12; a wider text needs
        // the arrows moved too.
        rank->rankUp = arrow(scene, startPanel, "rankUp", kTop, {320, -800}, true, 56);
        rank->rankDown = arrow(scene, startPanel, "rankDown", kTop, {320, -800}, false, 56);
    }
    GameObject* endPanel = ContentKit::manager<LevelGenerator>(hub.gameObject()).levelCompPanel4.get();
    // Covers two cases at once: a missing panel and a panel without "card/content" both give null,
    // and the block is skipped.
    if (GameObject* content = endPanel ? endPanel->find("card/content") : nullptr) {
        // Unlike the menu's rank text this one is not hidden, so it appears with its panel and
        // reads "Rank: #0" until it is set.
        rank->levelEndRankText = label(scene, content, {.name = "levelEndRankText", .text = "Rank: #0",
                                                        .place = {.pos = {0, 20}, .size = {420, 70}},
                                                        .style = {.fontSize = 52}});
        rank->rankUpIngame = arrow(scene, content, "rankUpIngame", kCentre, {250, 20}, true, 56);
        rank->rankDownIngame = arrow(scene, content, "rankDownIngame", kCentre, {250, 20}, false, 56);
    }
}

void buildInternetPanels(Scene& scene, InternetManager* net, GameObject* layer) {
    // Gets no button here, so it stays up until code hides it.
    GameObject* checking = modal(scene, layer, "checkingPanel", {820, 600}, "ONE MOMENT");
    label(scene, checking->find("card"), {.name = "checkingText", .text = "Checking your connection...",
                                          .place = {.pos = {0, -40}, .size = {720, 90}}, .style = {.fontSize = 50}});
    checking->setActive(false);
    GameObject* fail = modal(scene, layer, "failPanel", {900, 900}, "NO CONNECTION");
    GameObject* card = fail->find("card");
    shapeNode(scene, card, "icon", {.pos = {0, 190}, .size = {170, 170}}, Shape::Circle, Color::hex(0xb3203c),
              Color::hex(0xff4f5e));
    // Finds the circle just created by its name "icon"; rename both together.
    label(scene, card->find("icon"), {.name = "mark", .text = "!", .place = {.size = {120, 140}},
                                      .style = {.fontSize = 120}});
    wrapText(label(scene, card, {.name = "failText", .text = "Check your internet connection and try again.",
                                 .place = {.pos = {0, -40}, .size = {780, 180}},
                                 .style = {.fontSize = 50, .bold = false}}));
    bound(button(scene, card, "continueButton", "OK", {.anchor = kBottom, .pos = {0, 140}, .size = {480, 150}},
                 {.fontSize = 70}),
          "InternetManager", "hideBoxes");
    fail->setActive(false);
    net->checkingPanel = checking;
    net->failPanel = fail;
}

} // namespace

// Both managers are looked up on the hub's object, and the layer must be valid since four modals
// are created under it.
void buildRankContent(Scene& scene, GlobalVariables& hub, GameObject* layer) {
    RankManager* rank = &ContentKit::manager<RankManager>(hub.gameObject());
    InternetManager* net = &ContentKit::manager<InternetManager>(hub.gameObject());
    buildNickArea(scene, rank, layer);
    buildBoard(scene, rank, layer);
    buildRankTexts(scene, hub, rank);
    // Comes after the rank's screens so that the connection panels are later children of the layer
    // than the nick entry and the board.
    buildInternetPanels(scene, net, layer);
}

} // namespace zumbrel
