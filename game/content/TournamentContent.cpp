/*
 * Builds what the tournament needs on screen and in the world: opponent looks, racers and their
 * track points, the menu entry, the tournament panel and the screens that follow a race. The
 * results are stored as handles in two managers on the hub: TournamentManager gets the catalogue,
 * menu and panel pieces, and TournamentRace gets the racers, the race-end screen and the
 * countdown. The screens share one layer and are added in order, so later ones lie over earlier
 * ones. Most pieces that depend on state start hidden, and placeholder texts stand in until real
 * values are written. Button presses reach TournamentManager by operation name.
 */
#include "game/content/TournamentContent.h"

#include <string>

#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ContentKit.h"
#include "game/content/GameplayContent.h"
#include "game/content/UiKit.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/PlayerControl.h"
#include "game/online/LevelCompTournament.h"
#include "game/online/OpponentController.h"
#include "game/online/TournamentManager.h"
#include "game/online/TournamentRace.h"

namespace zumbrel {

namespace {

using namespace UiKit;
using namespace ContentKit;

// Anchors are fractions of the parent, x from left to right and y from bottom to top, so {1, 1} is
// the top right corner.
const Vec2 kTop{0.5f, 1.0f}, kBottom{0.5f, 0.0f}, kCentre{0.5f, 0.5f}, kLeft{0.0f, 0.5f}, kRight{1.0f, 0.5f},
    kTopRight{1.0f, 1.0f};
constexpr Color kRowBottom = Color::hex(0x343a96), kRowTop = Color::hex(0x4654c8);
constexpr Color kOwnBottom = Color::hex(0xff8a1e), kOwnTop = Color::hex(0xffc53d);
// A factor applied to kBallMass, not a mass in itself. The same impulse gives a racer 1 / 1.3, or
// about 77 percent, of the ball's launch speed; raising the factor makes opponents slower off the
// flick.
constexpr float kOpponentMass = 1.3f;
constexpr Color kGoldMedal = Color::hex(0xffc93c), kSilver = Color::hex(0xc9d2ec), kBronze = Color::hex(0xe0904a);

// The looks an opponent can wear: body colours bottom → top, trail, and an optional decoration.
struct Look {
    const char* name;
    Color bottom, top, trail;
    Shape decoration;
    // When false, `decoration` is ignored; the Circle in those rows of the table is just a filler.
    bool decorated;
};
// Order and length matter. The catalogue keeps this order, and buildRacers takes the first four
// entries as the racers' starting colours, so the table must not shrink below four. Each name
// becomes part of two template names and should stay unique.
const Look kLooks[] = {
    {"mint", Color::hex(0x1fbf8f), Color::hex(0x8ff5cf), Color::hex(0x8ff5cf), Shape::Circle, false},
    {"violet", Color::hex(0x7a3cff), Color::hex(0xc7a6ff), Color::hex(0xc7a6ff), Shape::Star, true},
    {"sun", Color::hex(0xffa200), Color::hex(0xfff07a), Color::hex(0xffe066), Shape::Circle, false},
    {"sky", Color::hex(0x1f7bff), Color::hex(0x8fd0ff), Color::hex(0x8fd0ff), Shape::Ring, true},
    {"lime", Color::hex(0x6cc21a), Color::hex(0xd6ff7a), Color::hex(0xd6ff7a), Shape::Triangle, true},
    {"coal", Color::hex(0x30344f), Color::hex(0x7c86b8), Color::hex(0xb8c0e8), Shape::Circle, false},
    {"rose", Color::hex(0xff3f8e), Color::hex(0xffb3d1), Color::hex(0xffb3d1), Shape::Star, true},
    {"teal", Color::hex(0x0e9aa7), Color::hex(0x7fe7f0), Color::hex(0x7fe7f0), Shape::RoundedRectangle, true},
};

// Binds a press to a TournamentManager operation and returns the same object, so that calls can be
// nested around the code that creates a button.
GameObject* bound(GameObject* obj, const char* operation) {
    bindButton(obj, "TournamentManager", operation);
    return obj;
}

// Switches an object off and returns it, so that it can be built, hidden and stored in one
// expression. The object must exist, because it is used without a check.
GameObject* hidden(GameObject* obj) {
    obj->setActive(false);
    return obj;
}

// Turns off shrink-to-fit for the long sentences, so that they keep their set font size instead of
// being scaled down to fit the box.
void wrapText(GameObject* obj) {
    if (auto* t = obj->getComponent<Text>()) t->shrinkToFit = false;
}

// Text placed directly in the world, so `size` is in world units and not in canvas units. The
// outline grows with it at 9 percent: a size of 0.42 gets an outline of about 0.038. The text
// itself is left for the caller to set.
GameObject* worldLabel(Scene& scene, GameObject* parent, const std::string& name, Vec3 pos, float size) {
    GameObject* obj = child(scene, parent, name, pos);
    auto* t = obj->addComponent<Text>();
    t->fontSize = size;
    t->bold = true;
    t->outlineColor = Color(30, 20, 70, 255);
    t->outlineWidth = size * 0.09f;
    return obj;
}

// --- the catalogue ---

void buildCatalogue(Scene& scene, TournamentManager* t) {
    // Every look yields a matched pair: a world template with sprite and trail, and a canvas
    // picture in the same colours for the panel. They are pushed together, so one index into
    // `opponents` gives both and the picture agrees with the racer on the track.
    for (const Look& look : kLooks) {
        GameObject* prefab = scene.createTemplate(std::string("opponentLook_") + look.name);
        auto* s = sprite(prefab, Shape::Circle, {0.8f, 0.8f}, look.bottom, look.top);
        s->outlineColor = Color::white();
        auto* trail = prefab->addComponent<TrailRenderer>();
        trail->startColor = look.trail.withAlpha(200);
        // Same colour as the start with zero alpha, so the trail fades out without shifting its
        // hue.
        trail->endColor = look.trail.withAlpha(0);
        trail->time = 0.45f;
        if (look.decorated) {
            GameObject* deco = child(scene, prefab, "decoration", {0, 0, -0.1f});
            sprite(deco, look.decoration, {0.36f, 0.36f}, Color::white(), Color::white().withAlpha(220));
            // Only the triangle is turned, by a quarter; the other shapes keep their natural
            // position.
            deco->setLocalRotation(look.decoration == Shape::Triangle ? -90.0f : 0.0f);
        }
        GameObject* picture = scene.createTemplate(std::string("opponentPicture_") + look.name);
        picture->addComponent<RectTransform>()->place(kCentre, {0, 0}, {150, 150});
        auto* img = shapeImage(picture, Shape::Circle, look.bottom, look.top);
        img->outlineColor = Color::white();
        img->outlineWidth = 6;
        t->opponents.push_back({prefab, picture});
    }
}

// --- the race's world objects ---

void buildRacers(Scene& scene, GlobalVariables& hub, TournamentRace* t, GameObject* camera) {
    // Shared height of the start points, the racers and the base of the end points. Moving the
    // start line means changing this one value, and the flick directions stay the same because
    // they are offsets from it.
    const float startY = -3.5f;
    GameObject* race = child(scene, nullptr, "race", {0, 0, 0});
    // Five places spaced 1.6 apart and centred on zero: -3.2, -1.6, 0, 1.6 and 3.2. That is one
    // for each of the four opponents and one for the ball.
    for (int i = 0; i < 5; ++i)
        t->startPoints.push_back(
            child(scene, race, "startPoint" + std::to_string(i + 1), {-3.2f + 1.6f * i, startY, 0}));
    t->startPoint = child(scene, race, "raceStartPoint", {0, startY, 0});
    // Seen from the start point these are the opponents' flick directions; 5 units away is full reach.
    const Vec2 ends[] = {{-2.2f, 4.5f}, {-1.0f, 4.9f}, {0.0f, 5.0f}, {1.0f, 4.9f}, {2.2f, 4.5f}};
    // The offsets are added to the start height, so {-2.2, 4.5} puts endPoint1 at (-2.2, 1.0). Its
    // distance from raceStartPoint is the root of 4.84 + 20.25, about 5.01, which is the full
    // reach named above. A new end point should keep to that length, or flicks towards it would
    // differ in strength.
    int n = 0;
    for (Vec2 e : ends)
        t->endPoints.push_back(child(scene, race, "endPoint" + std::to_string(++n), {e.x, startY + e.y, 0}));
    // The respawn point rides with the camera, a little below the middle of the view, so a racer
    // knocked out comes back where the race is, not at its start.
    t->spawnPoint = child(scene, camera, "spawnPoint", {0, -3.0f, 10});
    // Racers that drop below the view land on this floor instead of falling away.
    GameObject* bottom = child(scene, camera, "bottomCollider", {0, -8.4f, 10});
    auto* bb = bottom->addComponent<Rigidbody2D>();
    // Kinematic, so racers landing on the floor cannot push it and gravity does not pull it down;
    // it is a child of the camera and belongs to the view.
    bb->setBodyType(BodyType2D::Kinematic);
    bottom->addComponent<BoxCollider2D>()->setSize({9.2f, 0.4f});
    // Off until a race needs it, since an active floor under the view would also catch the ball in
    // ordinary levels.
    bottom->setActive(false);
    t->bottomCollider = bottom;

    // The four racers are made once, inactive, and collected in placedOpponents. Their first
    // colours come from the start of the looks table, and the star child stays off, so a racer
    // begins plain until it is given a look.
    for (int i = 0; i < 4; ++i) {
        const std::string id = std::to_string(i + 1);
        GameObject* o = child(scene, nullptr, "opponent" + id, {0, startY, 0});
        o->setTag("opponent");
        auto* s = sprite(o, Shape::Circle, {0.8f, 0.8f}, kLooks[i].bottom, kLooks[i].top);
        s->outlineColor = Color::white();
        s->outlineWidth = 0.05f;
        s->shadowColor = Color(0, 0, 40, 80);
        auto* trail = o->addComponent<TrailRenderer>();
        trail->startColor = kLooks[i].trail.withAlpha(200);
        // Carries the same child name as the pattern layer that the skin content puts on the ball,
        // and like that layer it starts inactive.
        GameObject* square = child(scene, o, "Square", {0, 0, -0.1f});
        sprite(square, Shape::Star, {0.36f, 0.36f}, Color::white());
        square->setActive(false);
        auto* body = o->addComponent<Rigidbody2D>();
        // A little heavier than the ball: the same flick carries it less far, so a player who
        // climbs well can win.
        body->setMass(kBallMass * kOpponentMass);
        // Gravity scale, drag and radius come from the ball's own constants, so tuning the ball
        // retunes the opponents too and the race stays comparable. Mass is the one that is
        // deliberately scaled.
        body->setGravityScale(kBallGravityScale);
        body->setLinearDrag(kBallLinearDrag);
        // Makes the physics sweep the body along its path, so a fast flick does not carry it
        // through a thin collider between two steps.
        body->setContinuousCollision(true);
        // Collisions cannot spin the body, so the star on it stays upright.
        body->setFreezeRotation(true);
        auto* circle = o->addComponent<CircleCollider2D>();
        circle->setRadius(kBallRadius);
        circle->setBounciness(0.45f);
        circle->setFriction(0.1f);
        auto* c = o->addComponent<OpponentController>();
        // The nickname is a separate object at the scene's root, not a child of the racer. It
        // therefore neither moves nor hides with the racer: the controller gets its handle for
        // that purpose, and both objects have to be switched off below.
        GameObject* nick = child(scene, nullptr, "opponentNick" + id, {0, startY, -1});
        // The label floats just over its racer.
        GameObject* nickText = worldLabel(scene, nick, "nick", {0, 0.75f, 0}, 0.42f);
        c->nickObject = nick;
        c->nick = nickText;
        c->rgd = body;
        nick->setActive(false);
        o->setActive(false);
        t->placedOpponents.push_back(o);
    }

    // The ball's place badge, over the ball while it races.
    if (PlayerControl* ball = hub.player ? hub.player->getComponent<PlayerControl>() : nullptr) {
        // The badge needs the player, its PlayerControl and an order object. If one of them is
        // missing, nothing is built and orderText stays as it was.
        if (GameObject* order = ball->orderObject.get()) {
            GameObject* badge = child(scene, order, "badge", {0, 0.85f, 0});
            auto* bs = sprite(badge, Shape::Circle, {0.62f, 0.62f}, Palette::orange, Palette::gold);
            bs->outlineColor = Color::white();
            bs->outlineWidth = 0.05f;
            ball->orderText = worldLabel(scene, badge, "orderText", {0, 0, -0.1f}, 0.42f);
            // Starts at last place in a field of five, the ball and four opponents, until the real
            // place is written.
            if (auto* text = ball->orderText->getComponent<Text>()) text->text = "5";
        }
    }
}

// --- the menu entry ---

void buildEntry(Scene& scene, TournamentManager* t, GameObject* menuLayer) {
    // The menu button is made earlier by other code, and this part adds to it. Without it the
    // method stops, and the lock, star, red dot and reminder handles are left unset.
    GameObject* b = t->tournamentButton.get();
    if (!b) return;
    bound(b, "buttonClickAction");
    t->unlockedText = b->find("caption");
    t->unlockedImg = shapeNode(scene, b, "unlockedImg", {.pos = {-118, 0}, .size = {46, 46}}, Shape::Star,
                               Palette::gold, Palette::white);
    // Shares its spot with the star, so the two marks are alternatives: the entry starts out
    // looking unlocked, and showing the lock means hiding the star.
    t->lockedImg = hidden(shapeNode(scene, b, "lockedImg", {.pos = {-118, 0}, .size = {40, 46}},
                                    Shape::RoundedRectangle, Palette::grey, Palette::greyTop));
    t->tournamentRed = hidden(shapeNode(scene, b, "tournamentRed", {.pos = {138, 52}, .size = {38, 38}}, Shape::Circle,
                                        Color::hex(0xd8203c), Color::hex(0xff5a6e)));
    // Hangs from the button's top edge, centred 70 above it, so it moves with the button but
    // leaves the caption clear.
    GameObject* reminder = panel(scene, b, "ticketReminder", {.anchor = kTop, .pos = {0, 70}, .size = {420, 86}},
                                 Palette::pink, Palette::pinkTop, 40);
    label(scene, reminder, {.name = "text", .text = "USE YOUR TICKET!", .place = {.size = {400, 70}},
                            .style = {.fontSize = 40}});
    hidden(reminder);
    t->ticketReminder = reminder;
    (void)menuLayer;
}

// --- the panel ---

GameObject* boardRow(Scene& scene, GameObject* parent, int i) {
    // Rows step down by 100 from y = 200, so indexes 0 to 3 land at 200, 100, 0 and -100. With a
    // height of 90 that leaves a gap of 10 between them. The names count from one, subPlace1 to
    // subPlace4.
    GameObject* row = node(scene, parent, "subPlace" + std::to_string(i + 1),
                           {.anchor = kCentre, .pos = {0, 200.0f - 100.0f * i}, .size = {820, 90}});
    GameObject* top =
        panel(scene, row, "toppanel", {.anchor = kCentre, .pos = {0, 0}, .size = {820, 90}}, kRowBottom, kRowTop, 36);
    // Highlight in the player's own colours, the same size as the row's face. It is made before
    // the labels so that rank, name and score are drawn over it when it is switched on.
    GameObject* selected =
        panel(scene, top, "selected", {.anchor = kCentre, .pos = {0, 0}, .size = {820, 90}}, kOwnBottom, kOwnTop, 36);
    if (auto* img = selected->getComponent<Image>()) {
        img->outlineColor = Color::white();
        img->outlineWidth = 5;
    }
    hidden(selected);
    label(scene, top, {.name = "rank", .text = "", .place = {.anchor = kLeft, .pos = {80, 0}, .size = {130, 70}},
                       .style = {.fontSize = 42}});
    label(scene, top, {.name = "name", .text = "", .place = {.anchor = kLeft, .pos = {360, 0}, .size = {380, 70}},
                       .style = {.fontSize = 44, .align = TextAlign::MiddleLeft}});
    label(scene, top, {.name = "score", .text = "", .place = {.anchor = kRight, .pos = {-100, 0}, .size = {170, 64}},
                       .style = {.fontSize = 44, .color = Palette::gold, .align = TextAlign::MiddleRight}});
    return row;
}

void buildPodium(Scene& scene, TournamentManager* t, GameObject* card) {
    // The three arrays are read with the same index, where 0 is first place. First stands in the
    // middle and 30 higher, second is on the left and third on the right. The array of field
    // addresses lets the loop fill placeName1 to placeName3 directly.
    const Color medals[3] = {kGoldMedal, kSilver, kBronze};
    const Vec2 at[3] = {{0, 400}, {-290, 370}, {290, 370}};
    Ref<GameObject>* names[3] = {&t->placeName1, &t->placeName2, &t->placeName3};
    for (int i = 0; i < 3; ++i) {
        // The medal sits 40 above its base point and the name 30 below it: for first place that is
        // y = 440 and y = 370. First place also gets the larger disc, 92 against 76.
        GameObject* medal =
            shapeNode(scene, card, "medal" + std::to_string(i + 1),
                      {.pos = {at[i].x, at[i].y + 40}, .size = {i == 0 ? 92.0f : 76.0f, i == 0 ? 92.0f : 76.0f}},
                      Shape::Circle, medals[i].scaled(0.8f), medals[i]);
        if (auto* img = medal->getComponent<Image>()) img->outlineColor = Color::white(), img->outlineWidth = 5;
        label(scene, medal, {.name = "n", .text = std::to_string(i + 1), .place = {.size = {80, 70}},
                             .style = {.fontSize = 46, .color = Palette::ink}});
        *names[i] = label(scene, card, {.name = "placeName" + std::to_string(i + 1), .text = "-",
                                        .place = {.pos = {at[i].x, at[i].y - 30}, .size = {280, 60}},
                                        .style = {.fontSize = 40}});
    }
}

void buildOpponentRow(Scene& scene, TournamentManager* t, GameObject* card) {
    GameObject* area = node(scene, card, "opponentArea", {.anchor = kCentre, .pos = {0, -250}, .size = {860, 170}});
    // The player's own ball in the middle, the four opponents around it.
    GameObject* you = shapeNode(scene, area, "you", {.pos = {0, 0}, .size = {150, 150}}, Shape::Circle,
                                Color::hex(0xff5a5f), Color::hex(0xffb0a0));
    if (auto* img = you->getComponent<Image>()) img->outlineColor = Color::white(), img->outlineWidth = 6;
    label(scene, you, {.name = "youText", .text = "YOU", .place = {.size = {140, 60}}, .style = {.fontSize = 40}});
    // Together with the player at zero these give five discs spaced 180 apart; at 150 wide each,
    // neighbours have a gap of 30. The opponents' discs are named "2" to "5", counting on from the
    // player.
    const float xs[4] = {-360, -180, 180, 360};
    for (int k = 0; k < 4; ++k)
        shapeNode(scene, area, std::to_string(k + 2), {.pos = {xs[k], 0}, .size = {150, 150}}, Shape::Circle,
                  Palette::grey, Palette::greyTop);
    t->opponentArea = area;
    t->opponentFinding = label(scene, card, {.name = "opponentFinding", .text = "FINDING OPPONENTS...",
                                             .place = {.pos = {0, -370}, .size = {800, 64}},
                                             .style = {.fontSize = 44, .color = Palette::greyTop}});
    // Takes the same place as the finding text, so one has to be hidden when the other is shown.
    t->opponentReady = hidden(label(scene, card, {.name = "opponentReady", .text = "OPPONENTS READY!",
                                                  .place = {.pos = {0, -370}, .size = {800, 64}},
                                                  .style = {.fontSize = 44, .color = Palette::gold}}));
}

void buildRaceButtons(Scene& scene, TournamentManager* t, GameObject* card) {
    // One place shared by the four race buttons: free, ticket, gold and ad. All of them start
    // hidden, and the one that fits the player's means is to be shown alone; two active at once
    // would lie on top of each other.
    const UiKit::Place at{.anchor = kBottom, .pos = {0, 120}, .size = {560, 150}};
    t->raceButtonFree =
        hidden(bound(button(scene, card, "raceButtonFree", "RACE!", at, {.fontSize = 70}), "raceButtonAction"));
    GameObject* ticket = bound(button(scene, card, "raceButtonTicket", "RACE!", at,
                                      {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 64}),
                               "raceButtonAction");
    // The caption is moved 40 to the right and narrowed to 420, which makes room for the flag at
    // -190 and the ticket count at -120.
    if (GameObject* caption = ticket->find("caption"))
        if (auto* rt = caption->getComponent<RectTransform>()) rt->place(kCentre, {40, 0}, {420, 120});
    GameObject* flag = shapeNode(scene, ticket, "ticketIcon", {.pos = {-190, 0}, .size = {70, 60}}, Shape::Triangle,
                                 Palette::pink, Palette::pinkTop);
    flag->setLocalRotation(-90);
    label(scene, ticket, {.name = "ticketCost", .text = "1", .place = {.pos = {-120, 0}, .size = {60, 60}},
                          .style = {.fontSize = 44}});
    t->raceButtonTicket = hidden(ticket);
    t->ticketText =
        hidden(label(scene, card, {.name = "ticketText", .text = "TICKETS: 0",
                                   .place = {.anchor = kBottom, .pos = {0, 225}, .size = {500, 50}},
                                   .style = {.fontSize = 36, .color = Palette::pinkTop}}));
    GameObject* gold = bound(button(scene, card, "raceButtonGold", "RACE  500", at,
                                    {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 64}),
                             "showNotEnoughGoldPanel");
    t->raceButtonGold = hidden(gold);
    t->raceButton = hidden(bound(button(scene, card, "raceButton", "RACE WITH AD", at,
                                        {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 56}),
                                 "raceButtonActionAds"));
}

// A short message that starts both inactive and scaled to zero. Activating it is not enough to
// make it visible: whoever shows it has to bring the x and y scale up as well. Depth scale stays
// at 1.
GameObject* notice(Scene& scene, GameObject* parent, const std::string& name, Vec2 pos) {
    GameObject* n = panel(scene, parent, name, {.anchor = kCentre, .pos = pos, .size = {640, 100}}, Palette::ink,
                          Palette::panelBottom, 40);
    label(scene, n, {.name = "text", .text = "No video yet, try again soon", .place = {.size = {620, 80}},
                     .style = {.fontSize = 40}});
    n->setLocalScale({0, 0, 1});
    return hidden(n);
}

void buildPanel(Scene& scene, TournamentManager* t, TournamentRace* race, GameObject* layer) {
    // The panel is created elsewhere and moved here under the tournament layer. Because that
    // happens before the other screens are added, the shortfall and end screens come out above it.
    // If the panel is absent, everything below is skipped, including the two notices for the race.
    GameObject* backdrop = t->tournamentPanel.get();
    if (!backdrop) return;
    backdrop->setParent(layer, false);
    GameObject* card = backdrop->find("card");
    bound(iconButton(scene, card, "closeTournamentPanel", "X", kTopRight, {-40, -40}, 100, Palette::grey,
                     Palette::greyTop),
          "closeTournamentPanel");
    label(scene, card, {.name = "endsIn", .text = "ENDS IN", .place = {.pos = {-120, 515}, .size = {260, 56}},
                        .style = {.fontSize = 38, .color = Palette::greyTop}});
    t->remainingText = label(scene, card, {.name = "remainingText", .text = "-",
                                           .place = {.pos = {110, 515}, .size = {240, 60}},
                                           .style = {.fontSize = 46, .color = Palette::gold}});
    buildPodium(scene, t, card);
    for (int i = 0; i < 4; ++i) t->subPlaces.push_back(boardRow(scene, card, i));
    t->loadingtext =
        hidden(label(scene, card, {.name = "loadingtext", .text = "LOADING...",
                                   .place = {.pos = {0, 60}, .size = {600, 80}}, .style = {.fontSize = 54}}));
    buildOpponentRow(scene, t, card);
    buildRaceButtons(scene, t, card);
    // These two handles go to the race, not to the tournament manager. The first notice sits on
    // the layer and can be seen with the panel closed; the second is part of the card and is
    // visible only while the panel is open.
    race->notLoadedYet2 = notice(scene, layer, "notLoadedYet2", {0, -300});
    race->raceAdNotLoadedYet = notice(scene, card, "raceAdNotLoadedYet", {0, -470});
}

// A small panel with a count, a line, a rewarded button and a close.
GameObject* shortfallPanel(Scene& scene, TournamentManager* t, GameObject* layer, const std::string& name,
                           const std::string& title, const std::string& line, const std::string& adCaption,
                           const char* adOp, const char* closeOp, Ref<GameObject>& countText, Ref<GameObject>& note,
                           const std::string& noteName, bool goldIcon) {
    // Common frame for the ticket and gold shortfalls; texts, operations and icon are what differ.
    // `countText` and `note` are references to the manager's own fields, so assigning them here is
    // what hands the new objects over. The result comes back hidden.
    GameObject* p = modal(scene, layer, name, {860, 880}, title);
    GameObject* card = p->find("card");
    bound(iconButton(scene, card, "close", "X", kTopRight, {-40, -40}, 100, Palette::grey, Palette::greyTop), closeOp);
    if (goldIcon)
        coinIcon(scene, card, {-150, 190}, 110);
    else
        shapeNode(scene, card, "flag", {.pos = {-150, 190}, .size = {110, 100}}, Shape::Triangle, Palette::pink,
                  Palette::pinkTop)
            ->setLocalRotation(-90);
    // The "0/1" is a placeholder in both uses, so the count must be written before the panel is
    // shown.
    countText = label(scene, card, {.name = "count", .text = "0/1", .place = {.pos = {60, 190}, .size = {320, 110}},
                                    .style = {.fontSize = 84, .color = Palette::gold}});
    wrapText(label(scene, card, {.name = "line", .text = line, .place = {.pos = {0, 20}, .size = {760, 170}},
                                 .style = {.fontSize = 44, .bold = false}}));
    bound(button(scene, card, "adButton", adCaption, {.anchor = kBottom, .pos = {0, 150}, .size = {560, 150}},
                 {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 56}),
          adOp);
    note = notice(scene, card, noteName, {0, -130});
    (void)t;
    return hidden(p);
}

void buildShortfallPanels(Scene& scene, TournamentManager* t, GameObject* layer) {
    // The two calls differ in their note fields: the ticket panel fills notLoadedYetTicket, while
    // the gold panel fills the one named simply notLoadedYet. Keep each paired with its own panel,
    // or the message would appear on the wrong card.
    t->notEnoughTicketPanel = shortfallPanel(
        scene, t, layer, "notEnoughTicketPanel", "NO TICKET",
        "Break castles to win race tickets, or watch a video for one.", "FREE TICKET", "notEnoughTicketAds",
        "closeNotEnoughTicketPanel", t->notEnoughTicketText, t->notLoadedYetTicket, "notLoadedYetTicket", false);
    t->notEnoughGoldPanel = shortfallPanel(
        scene, t, layer, "notEnoughGoldPanel", "NOT ENOUGH GOLD", "Watch a video and get 500 gold.", "GET 500",
        "notEnoughGoldAds", "closeNotEnoughGoldPanel", t->notEnoughGoldText, t->notLoadedYet, "notLoadedYet", true);
}

void buildRaceEnd(Scene& scene, TournamentRace* t, GameObject* layer) {
    GameObject* p = modal(scene, layer, "endOfTournamentPanel", {900, 1150}, "RACE OVER");
    GameObject* card = p->find("card");
    auto* anim = p->addComponent<LevelCompTournament>();
    // Groups the crown, caption and place number, so the closing animation can treat them as one
    // piece.
    GameObject* rankArea = node(scene, card, "rankArea", {.anchor = kCentre, .pos = {0, 270}, .size = {600, 330}});
    t->crownImg = hidden(shapeNode(scene, rankArea, "crownImg", {.pos = {0, 130}, .size = {150, 110}}, Shape::Star,
                                   Palette::orange, Palette::gold));
    label(scene, rankArea, {.name = "placeCaption", .text = "YOUR PLACE", .place = {.pos = {0, 40}, .size = {500, 60}},
                            .style = {.fontSize = 44, .color = Palette::greyTop}});
    t->rankText = label(scene, rankArea, {.name = "rankText", .text = "1",
                                          .place = {.pos = {0, -70}, .size = {300, 170}},
                                          .style = {.fontSize = 160, .color = Palette::gold}});
    GameObject* earned = panel(scene, card, "earnedPanel", {.anchor = kCentre, .pos = {0, -40}, .size = {700, 200}},
                               kRowBottom, kRowTop, 40);
    coinIcon(scene, earned, {-250, 0}, 90);
    t->rewardGoldText = label(scene, earned, {.name = "rewardGoldText", .text = "0",
                                              .place = {.pos = {-110, 0}, .size = {200, 90}},
                                              .style = {.fontSize = 70, .color = Palette::gold}});
    shapeNode(scene, earned, "star", {.pos = {70, 0}, .size = {90, 90}}, Shape::Star, Palette::orange, Palette::gold);
    t->rewardStarText = label(scene, earned, {.name = "rewardStarText", .text = "0",
                                              .place = {.pos = {220, 0}, .size = {220, 90}},
                                              .style = {.fontSize = 70}});
    // Although the race holds this panel, both of its buttons are bound to TournamentManager,
    // because `bound` fixes that component name.
    GameObject* twice = bound(button(scene, card, "reward2xButton", "CLAIM 2X", {.pos = {0, -250}, .size = {560, 150}},
                                     {.bottom = Palette::blue, .top = Palette::blueTop, .fontSize = 66}),
                              "reward2xButton");
    // The auto player and a hurried player take the plain way on.
    GameObject* cont = bound(button(scene, card, "continueButton", "NO THANKS",
                                    {.anchor = kBottom, .pos = {0, 90}, .size = {400, 110}},
                                    {.bottom = Palette::grey, .top = Palette::greyTop, .fontSize = 50}),
                             "noThanksButton");
    // The animation component was added before these parts existed, so its four handles are filled
    // in once they do, and the panel is hidden after that. A piece added to the card later is not
    // animated unless it gets a handle here too.
    anim->rankArea = rankArea;
    anim->earnedPanel = earned;
    anim->multiplierButton = twice;
    anim->continueButton = cont;
    t->endOfTournamentPanel = hidden(p);
}

// The score, 9000, and the prize, 2000, are fixed texts on this screen; no gold is granted here.
// If the rule behind them changes, both labels have to be changed by hand. Collecting goes through
// collectTournamentEndAction.
void buildTournamentEnd(Scene& scene, TournamentManager* t, GameObject* layer) {
    GameObject* p = modal(scene, layer, "tournamentEndPanel", {880, 1000}, "TOURNAMENT OVER");
    GameObject* card = p->find("card");
    shapeNode(scene, card, "cup", {.pos = {0, 230}, .size = {200, 200}}, Shape::Star, Palette::orange, Palette::gold);
    wrapText(label(scene, card, {.name = "line", .text = "You finished the tournament with more than 9000 points!",
                                 .place = {.pos = {0, 30}, .size = {760, 160}},
                                 .style = {.fontSize = 46, .bold = false}}));
    coinIcon(scene, card, {-130, -120}, 100);
    label(scene, card, {.name = "amount", .text = "+2000", .place = {.pos = {50, -120}, .size = {280, 100}},
                        .style = {.fontSize = 80, .color = Palette::gold}});
    bound(button(scene, card, "continueButton", "COLLECT", {.anchor = kBottom, .pos = {0, 130}, .size = {480, 150}},
                 {.fontSize = 70}),
          "collectTournamentEndAction");
    t->tournamentEndPanel = hidden(p);
}

} // namespace

// Entry point. The order of the calls sets the stacking of the screens, and the tournament button
// and panel, the player and the camera have to exist by now, because these steps look them up or
// attach to them. Running it twice would append to the opponent, point and row lists again.
void buildTournamentContent(Scene& scene, GlobalVariables& hub, GameObject* canvas, GameObject* camera) {
    TournamentManager* t = &manager<TournamentManager>(hub.gameObject());
    TournamentRace* race = &manager<TournamentRace>(hub.gameObject());
    GameObject* layer = fill(scene, canvas, "tournamentScreens");
    buildCatalogue(scene, t);
    buildRacers(scene, hub, race, camera);
    buildEntry(scene, t, layer);
    buildPanel(scene, t, race, layer);
    buildShortfallPanels(scene, t, layer);
    buildRaceEnd(scene, race, layer);
    buildTournamentEnd(scene, t, layer);
    // Added last so that the large digits lie over every other tournament screen, and hidden until
    // a race starts counting.
    race->countdownText = hidden(label(scene, layer, {.name = "countdownText", .text = "3",
                                                      .place = {.pos = {0, 200}, .size = {400, 320}},
                                                      .style = {.fontSize = 300, .color = Palette::gold}}));
}

} // namespace zumbrel
