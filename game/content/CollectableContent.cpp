/*
 * Builds what the player sees of the four collections and stores it in the CollectableManager on
 * the hub's object: the items enemies drop, the HUD icons, the collections row, the reward panel
 * and two effects. The kLooks table drives all of it, and an index means the same collection in
 * the table, in both drawing switches, in the icon arrays and in the manager's list. Each picture
 * exists twice, as world sprites for the drop and as UI images for the screens. Buttons call the
 * manager by registered names.
 */
#include "game/content/CollectableContent.h"

#include <array>
#include <string>

#include "engine/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ContentKit.h"
#include "game/content/UiKit.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/DestroyAfter.h"
#include "game/gameplay/GoldEffecter.h"
#include "game/gameplay/PlayTidiers.h"
#include "game/meta/CollectableItem.h"
#include "game/meta/CollectableManager.h"

namespace zumbrel {

namespace {

using namespace UiKit;
using ContentKit::child;
using ContentKit::sprite;

const Vec2 kCentre{0.5f, 0.5f}, kBottom{0.5f, 0.0f}, kTopRight{1.0f, 1.0f};

// The four collections, in the order they are played.
struct CollectionLook {
    // This goes into object names and the manager's record; title is what the player reads.
    const char* name;
    const char* title;
    Color bottom, top, rim;
};
// The size comes from the manager. A row too many does not compile, but a missing row would leave
// a null name, which the string joins below cannot take. The order is fixed too: the drawing
// switches and the reward fields at the end of the file pick their collection by position.
constexpr CollectionLook kLooks[CollectableManager::kCollections] = {
    {"egg", "EGGS", Color::hex(0xf3d9b1), Color::hex(0xfffaf0), Color::hex(0xb07a3c)},
    {"key", "KEYS", Color::hex(0xe0a100), Color::hex(0xffe066), Color::hex(0x7a4a00)},
    {"nal", "HORSESHOES", Color::hex(0x8f9bb8), Color::hex(0xe9eefc), Color::hex(0x39405a)},
    {"star", "STARS", Color::hex(0xff9f1c), Color::hex(0xfff36b), Color::hex(0x9a3b00)},
};

// A horseshoe: a thick "U" open at the top, as polygon points in a 1×1 box around the centre.
std::vector<Vec2> horseshoePoints() {
    // One closed outline of 34 points: the outer arc from left to right through the bottom, up and
    // over the right arm, the inner arc back from right to left, then over the left arm.
    std::vector<Vec2> pts;
    constexpr int kSteps = 14;
    const float outer = 0.5f, inner = 0.27f;
    for (int i = 0; i <= kSteps; ++i) {
        // At the middle step the angle is 270 degrees and y is −0.55 + 0.05 = −0.5, so the stretch
        // by 1.1 and the shift make the curve just touch the bottom of the box.
        const float a = 3.14159265f * (1.0f + static_cast<float>(i) / kSteps);  // 180° → 360°
        pts.push_back({outer * std::cos(a), outer * std::sin(a) * 1.1f + 0.05f});
    }
    pts.push_back({outer, 0.5f});
    pts.push_back({inner, 0.5f});
    // This arc runs backwards so that it continues from the right arm; in the forward direction
    // the outline would cross itself.
    for (int i = kSteps; i >= 0; --i) {
        const float a = 3.14159265f * (1.0f + static_cast<float>(i) / kSteps);
        pts.push_back({inner * std::cos(a), inner * std::sin(a) * 1.1f + 0.05f});
    }
    pts.push_back({-inner, 0.5f});
    pts.push_back({-outer, 0.5f});
    return pts;
}

// The picture of a collection's item, drawn with world sprites (the drop) at `size` units.
void drawWorldItem(Scene& scene, GameObject* item, int index, float size) {
    // The index must lie within the table, as it is not checked here. Index 3, the star, is drawn
    // by the default branch.
    const CollectionLook& look = kLooks[index];
    // The rim's width grows with the item, so it keeps the same proportion at any size.
    auto rimmed = [&](SpriteRenderer* s) {
        s->outlineColor = look.rim;
        s->outlineWidth = 0.05f * size;
    };
    switch (index) {
    case 0: {  // an egg with a few speckles
        GameObject* shell = child(scene, item, "shell", {0, 0, 0});
        rimmed(sprite(shell, Shape::Circle, {0.78f * size, size}, look.bottom, look.top));
        for (int i = 0; i < 3; ++i) {
            // The three speckles zigzag: x is −0.18, 0 and 0.18 of the size, with y at −0.1, 0.15
            // and −0.1. The negative z brings them in front of the shell.
            GameObject* dot = child(scene, item, "speckle" + std::to_string(i),
                                    {(i - 1) * 0.18f * size, (i % 2 == 0 ? -0.1f : 0.15f) * size, -0.01f});
            sprite(dot, Shape::Circle, {0.12f * size, 0.12f * size}, Color::hex(0xc99a62));
        }
        break;
    }
    case 1: {  // a key: a ring bow, a shaft and two teeth
        GameObject* bow = child(scene, item, "bow", {0, 0.25f * size, 0});
        auto* b = sprite(bow, Shape::Ring, {0.5f * size, 0.5f * size}, look.bottom, look.top);
        b->ringThickness = 0.45f;
        rimmed(b);
        // The shaft reaches from −0.49 to 0.13 of the size and the ring starts at 0, so the two
        // overlap and the key reads as one piece.
        GameObject* shaft = child(scene, item, "shaft", {0, -0.18f * size, 0});
        rimmed(sprite(shaft, Shape::RoundedRectangle, {0.16f * size, 0.62f * size}, look.bottom, look.top));
        for (int i = 0; i < 2; ++i) {
            // The teeth stand to the right at −0.3 and −0.46 of the size. Their z of 0.01 puts
            // them behind the shaft, which hides their inner ends.
            GameObject* tooth = child(scene, item, "tooth" + std::to_string(i),
                                      {0.13f * size, (-0.3f - 0.16f * i) * size, 0.01f});
            sprite(tooth, Shape::RoundedRectangle, {0.18f * size, 0.1f * size}, look.bottom, look.top);
        }
        break;
    }
    case 2: {  // a horseshoe with its nail holes
        GameObject* shoe = child(scene, item, "shoe", {0, 0, 0});
        auto* s = sprite(shoe, Shape::Polygon, {size, size}, look.bottom, look.top);
        // A sprite's polygon takes points in world units around its centre, so the unit shape is
        // only scaled here; uiItem has to shift it instead.
        for (Vec2 p : horseshoePoints()) s->points.push_back(p * size);
        rimmed(s);
        break;
    }
    default: {  // a fat five-pointed star
        GameObject* star = child(scene, item, "star", {0, 0, 0});
        auto* s = sprite(star, Shape::Star, {size, size}, look.bottom, look.top);
        s->starInnerRatio = 0.5f;
        rimmed(s);
        break;
    }
    }
}

// What drops from an enemy: a glowing item on a light body that floats off to one side and
// settles slowly, so the ball can go and touch it.
GameObject* itemTemplate(Scene& scene, int index) {
    GameObject* t = scene.createTemplate(std::string("collectable_") + kLooks[index].name);
    t->setTag("collectable");
    // Depth sets the layers: the glow at 0.02 lies furthest back, the halo at 0.01 before it, and
    // the item at 0 on top.
    GameObject* glow = child(scene, t, "glow", {0, 0, 0.02f});
    sprite(glow, Shape::Circle, {1.3f, 1.3f}, Color(255, 200, 40, 120), Color(255, 250, 200, 170));
    GameObject* halo = child(scene, t, "halo", {0, 0, 0.01f});
    auto* h = sprite(halo, Shape::Ring, {1.05f, 1.05f}, Color(255, 255, 255, 200));
    h->ringThickness = 0.12f;
    drawWorldItem(scene, t, index, 0.8f);
    // A force of 20000 on a mass of 5 is 4000 units per second squared, so the speed of 4 named
    // below belongs to a step of 0.001 s. Changing the mass changes that speed in inverse
    // proportion.
    auto* body = t->addComponent<Rigidbody2D>();
    // The drop's push (20000 over one physics step) sends a body this light off at about 4 units
    // a second with the short step play runs at after the first aim (CollectableItem holds it
    // to that with a longer step); the drag and the light gravity let it drift down after that.
    body->setMass(5.0f);
    // Together with the drag this limits the fall: the speed levels off near gravity × 0.06 / 0.9,
    // a fifteenth of the gravity figure, or about 0.65 units a second for 9.81.
    body->setGravityScale(0.06f);
    body->setLinearDrag(0.9f);
    // Without this a knock could roll the item over, and the hint above it, being its child, would
    // swing round with it.
    body->setFreezeRotation(true);
    // The circle is 1.0 across and the picture 0.8, so the ball collects the item slightly before
    // it visibly touches it.
    t->addComponent<CircleCollider2D>()->setRadius(0.5f);
    t->addComponent<CollectableItem>();
    // A spear that touches it collects it too.
    t->addComponent<CollectableListener>();
    // The first egg tells the player what to do with it.
    GameObject* hint = child(scene, t, "hint", {0, 1.05f, -0.05f});
    // All four templates get this hint, not just the egg's. It is switched off below, so copies
    // start without it until something turns it on.
    GameObject* hintPill = child(scene, hint, "pill", {0, 0, 0.01f});
    sprite(hintPill, Shape::Capsule, {2.6f, 0.62f}, Palette::pink, Palette::pinkTop)->outlineColor = Color::white();
    GameObject* hintText = child(scene, hint, "text", {0, 0, 0});
    auto* text = hintText->addComponent<Text>();
    text->text = "TOUCH IT!";
    // This text lives in the world, so its size is in world units: 0.42 inside a pill 0.62 high.
    text->fontSize = 0.42f;
    text->bold = true;
    text->outlineColor = Color(60, 10, 40, 255);
    text->outlineWidth = 0.04f;
    hint->setActive(false);
    return t;
}

GameObject* sparkle(Scene& scene, const std::string& name, std::vector<Color> colors, int count, float speed,
                    float size, float life) {
    GameObject* t = scene.createTemplate(name);
    ContentKit::configureBurst(t, std::move(colors), count, speed, size, Shape::Star, life);
    // configureBurst has to come first, because the ParticleBurst is fetched here without a null
    // check.
    t->getComponent<ParticleBurst>()->gravity = 2.0f;
    return t;
}

// The collection's picture on a canvas, of `size` units, centred in `parent`.
GameObject* uiItem(Scene& scene, GameObject* parent, const std::string& name, int index, float size) {
    // These are the pictures of drawWorldItem rebuilt from images, with the key's proportions
    // slightly different. A change to an item's look has to be made in both places.
    const CollectionLook& look = kLooks[index];
    GameObject* icon = node(scene, parent, name, {.anchor = kCentre, .pos = {0, 0}, .size = {size, size}});
    // Returning the image lets a caller go on to set what only its own shape needs, such as the
    // ring's thickness or the corner radius.
    auto rimmed = [&](GameObject* o) {
        auto* img = o->getComponent<Image>();
        img->outlineColor = look.rim;
        img->outlineWidth = 0.05f * size;
        return img;
    };
    switch (index) {
    case 0:
        rimmed(shapeNode(scene, icon, "shell", {.pos = {0, 0}, .size = {0.78f * size, size}}, Shape::Circle,
                         look.bottom, look.top));
        for (int i = 0; i < 3; ++i)
            shapeNode(scene, icon, "speckle" + std::to_string(i),
                      {.pos = {(i - 1) * 0.18f * size, (i % 2 == 0 ? -0.1f : 0.15f) * size},
                       .size = {0.12f * size, 0.12f * size}},
                      Shape::Circle, Color::hex(0xc99a62), Color::hex(0xc99a62));
        break;
    case 1: {
        Image* bow =
            rimmed(shapeNode(scene, icon, "bow", {.pos = {0, 0.22f * size}, .size = {0.52f * size, 0.52f * size}},
                             Shape::Ring, look.bottom, look.top));
        bow->ringThickness = 0.45f;
        rimmed(shapeNode(scene, icon, "shaft", {.pos = {0, -0.2f * size}, .size = {0.16f * size, 0.6f * size}},
                         Shape::RoundedRectangle, look.bottom, look.top))
            ->cornerRadius = 0.05f * size;
        for (int i = 0; i < 2; ++i)
            shapeNode(scene, icon, "tooth" + std::to_string(i),
                      {.pos = {0.13f * size, (-0.3f - 0.16f * i) * size}, .size = {0.18f * size, 0.1f * size}},
                      Shape::Rectangle, look.bottom, look.top);
        break;
    }
    case 2: {
        // horseshoePoints spans −0.5 to 0.5 on both axes, so adding 0.5 moves the lowest point
        // from −0.5 to 0 and the arms' ends from 0.5 to 1. The fractions then fill the rectangle,
        // and size plays no part in them.
        Image* shoe = rimmed(shapeNode(scene, icon, "shoe", {.pos = {0, 0}, .size = {size, size}}, Shape::Polygon,
                                       look.bottom, look.top));
        // Image polygons are fractions of the rectangle from its bottom left.
        for (Vec2 p : horseshoePoints()) shoe->points.push_back({p.x + 0.5f, p.y + 0.5f});
        break;
    }
    default: {
        Image* star = rimmed(
            shapeNode(scene, icon, "star", {.pos = {0, 0}, .size = {size, size}}, Shape::Star, look.bottom, look.top));
        star->starInnerRatio = 0.5f;
        break;
    }
    }
    return icon;
}

// The count under an icon: its text on a dark pill of its own, so it reads over play.
void countText(Scene& scene, GameObject* icon, Vec2 pos, Vec2 size, float fontSize) {
    // Pill and text share one object, a child of the icon, so the count appears and disappears
    // with its icon. A corner radius of half the height makes the ends fully round.
    GameObject* pill = panel(scene, icon, "Text", {.anchor = kCentre, .pos = pos, .size = size}, Palette::ink,
                             Palette::panelBottom, size.y / 2);
    if (auto* img = pill->getComponent<Image>()) {
        // Both gradient colours need the same alpha; 215 of 255 lets about 16 percent of the play
        // behind show through.
        img->color.a = img->color2.a = 215;
        img->shadowColor = Color::clear();
    }
    auto* t = pill->addComponent<Text>();
    t->text = "0/10";
    t->fontSize = fontSize;
    t->color = Palette::gold;
    t->bold = true;
    // Lets a longer count such as 10/10 still fit the narrow pill.
    t->shrinkToFit = true;
    t->outlineColor = Color(20, 16, 60, 200);
    t->outlineWidth = fontSize * 0.06f;
}

// A star burst on a screen that plays when shown and hides itself after.
GameObject* starBurst(Scene& scene, GameObject* layer, const std::string& name, Vec2 at) {
    GameObject* effect = fill(scene, layer, name);
    // The centre and the markers are bare positions with no image of their own, laid out for the
    // GoldEffector2 added after them.
    node(scene, effect, "centre", {.anchor = kCentre, .pos = at, .size = {20, 20}});
    for (int i = 0; i < 10; ++i) {
        // Ten markers stand 36 degrees apart, starting on the right. Even ones lie 260 out and odd
        // ones 180, which gives the outline of a five-pointed star.
        const float a = static_cast<float>(i) * 36.0f * 3.14159265f / 180.0f;
        const float r = i % 2 == 0 ? 260.0f : 180.0f;
        node(scene, effect, "marker" + std::to_string(i + 1),
             {.anchor = kCentre, .pos = {at.x + std::cos(a) * r, at.y + std::sin(a) * r}, .size = {20, 20}});
    }
    effect->addComponent<GoldEffector2>()->point = true;
    effect->setActive(false);
    return effect;
}

using Icons = std::array<GameObject*, CollectableManager::kCollections>;

// The panel of a finished collection: its picture (one per collection, the finished one shows),
// the 500 gold and the claim.
struct RewardPanel {
    GameObject* panel;
    Icons pictures;
};
RewardPanel buildRewardPanel(Scene& scene, GameObject* layer) {
    RewardPanel r{};
    r.panel = modal(scene, layer, "collectRewardPanel", {900, 1150}, "COLLECTION DONE!");
    // Relies on modal having made a child called card; the contents of the panel are placed on it
    // and not on the panel itself.
    GameObject* card = r.panel->find("card");
    // Made before the pictures, so they are drawn over it. It is 520 across against their 300,
    // which leaves its rays showing all round.
    GameObject* shine = shapeNode(scene, card, "shine", {.pos = {0, 190}, .size = {520, 520}}, Shape::Star,
                                  Color(255, 230, 120, 60), Color(255, 255, 255, 140));
    if (auto* img = shine->getComponent<Image>()) {
        img->starPoints = 12;
        img->starInnerRatio = 0.62f;
    }
    for (int i = 0; i < CollectableManager::kCollections; ++i) {
        // All the holders occupy the same spot and start hidden, so no more than one may be active
        // at a time or they would cover each other. The title is inside the holder and follows its
        // picture.
        GameObject* holder = node(scene, card, std::string("collectReward_") + kLooks[i].name,
                                  {.pos = {0, 190}, .size = {320, 320}});
        uiItem(scene, holder, "picture", i, 300);
        label(scene, holder, {.name = "title", .text = std::string("ALL ") + kLooks[i].title + "!",
                              .place = {.pos = {0, -230}, .size = {760, 90}},
                              .style = {.fontSize = 64, .color = Palette::gold}});
        holder->setActive(false);
        r.pictures[static_cast<size_t>(i)] = holder;
    }
    GameObject* prize = panel(scene, card, "prize", {.pos = {0, -170}, .size = {440, 130}}, Palette::ink,
                              Palette::panelBottom, 60);
    coinIcon(scene, prize, {-130, 0}, 90);
    // The amount is taken from the manager's constant, as is the line in the collections row, so
    // both texts follow a change to it.
    label(scene, prize, {.name = "amount", .text = "+" + std::to_string(CollectableManager::kRewardGold),
                         .place = {.pos = {40, 0}, .size = {260, 100}},
                         .style = {.fontSize = 78, .color = Palette::gold}});
    bindButton(button(scene, card, "collectRewardClaim", "CLAIM",
                      {.anchor = kBottom, .pos = {0, 140}, .size = {520, 160}}, {.fontSize = 76}),
               "CollectableManager", "claimReward");
    r.panel->setActive(false);
    return r;
}

// The collections row: every collection with its count, the later ones as silhouettes.
struct CollectionsPanel {
    GameObject* panel;
    Icons icons;
};
CollectionsPanel buildCollectionsPanel(Scene& scene, GameObject* layer) {
    CollectionsPanel c{};
    c.panel = modal(scene, layer, "collectionsPanel", {960, 820}, "COLLECTIONS");
    GameObject* card = c.panel->find("card");
    label(scene, card, {.name = "line",
                        .text = "FILL EACH ONE FOR " + std::to_string(CollectableManager::kRewardGold) + " GOLD",
                        .place = {.pos = {0, 180}, .size = {840, 70}}, .style = {.fontSize = 44}});
    for (int i = 0; i < CollectableManager::kCollections; ++i) {
        // The 1.5 centres four tiles: x is −322.5, −107.5, 107.5 and 322.5. Tiles 195 wide leave
        // gaps of 20, and the outer edges at ±420 stay inside the 960 wide card. Another number of
        // collections would need a new offset and spacing.
        const float x = (static_cast<float>(i) - 1.5f) * 215.0f;
        GameObject* tile = panel(scene, card, std::string("tile_") + kLooks[i].name,
                                 {.pos = {x, -20}, .size = {195, 290}}, Palette::ink, Palette::panelBottom, 40);
        label(scene, tile, {.name = "name", .text = kLooks[i].title, .place = {.pos = {0, 105}, .size = {185, 50}},
                            .style = {.fontSize = 30}});
        GameObject* icon = uiItem(scene, tile, std::string("UIItemOld_") + kLooks[i].name, i, 120);
        countText(scene, icon, {0, -110}, {150, 48}, 34);
        c.icons[static_cast<size_t>(i)] = icon;
    }
    label(scene, card, {.name = "note", .text = "ENEMIES DROP THEM NOW AND THEN: TOUCH ONE TO KEEP IT",
                        .place = {.pos = {0, -250}, .size = {860, 60}},
                        .style = {.fontSize = 32, .color = Palette::greyTop}});
    bindButton(iconButton(scene, card, "closeCollections", "X", kTopRight, {-40, -40}, 100, Palette::grey,
                          Palette::greyTop),
               "CollectableManager", "closeCollections");
    c.panel->setActive(false);
    return c;
}

// The game screen's icons sit in the collection button of the HUD band (which opens the row from
// the menu); only the current collection's shows, with its count under it.
Icons buildHudIcons(Scene& scene, GameObject* eggs) {
    Icons icons{};
    // The area's earlier text would lie among the new counts, so it is hidden; an area without one
    // is accepted.
    if (GameObject* old = eggs->find("eggText")) old->setActive(false);
    for (int i = 0; i < CollectableManager::kCollections; ++i) {
        GameObject* icon = uiItem(scene, eggs, std::string("UIItem_") + kLooks[i].name, i, 58);
        countText(scene, icon, {0, -64}, {108, 38}, 30);
        icon->setActive(false);
        icons[static_cast<size_t>(i)] = icon;
    }
    // The Button must be there before the binding below, which turns the whole area into the way
    // into the collections row.
    eggs->addComponent<Button>();
    bindButton(eggs, "CollectableManager", "openCollections");
    return icons;
}

} // namespace

void buildCollectableContent(Scene& scene, GlobalVariables& hub, GameObject* layer) {
    CollectableManager& c = ContentKit::manager<CollectableManager>(hub.gameObject());
    // The hub's mainEggArea must be set by now, since buildHudIcons uses it without a check. The
    // reward panel is built after the row on the same layer, so it is drawn over it.
    const Icons hud = buildHudIcons(scene, hub.mainEggArea.get());
    const CollectionsPanel row = buildCollectionsPanel(scene, layer);
    const RewardPanel reward = buildRewardPanel(scene, layer);
    // Starting from an empty list keeps the positions equal to the table's indices, even if the
    // manager already had entries.
    c.collectables.clear();
    for (size_t i = 0; i < CollectableManager::kCollections; ++i) {
        Collectable record;
        record.name = kLooks[i].name;
        record.item = itemTemplate(scene, static_cast<int>(i));
        record.UIItem = hud[i];
        record.UIItemOld = row.icons[i];
        c.collectables.push_back(record);
    }
    c.collectionsPanel = row.panel;
    c.collectRewardPanel = reward.panel;
    // These fields are filled by position, so 0 to 3 must stay egg, key, horseshoe and star in
    // kLooks; swapping rows there would show the wrong picture without any error.
    c.collectRewardEgg = reward.pictures[0];
    c.collectRewardKey = reward.pictures[1];
    c.collectRewardNal = reward.pictures[2];
    c.collectRewardStar = reward.pictures[3];
    // This one is a template to be copied in the world, while collectEffect2 is a single object
    // already on the layer, hidden until it is shown.
    c.collectEffect = sparkle(scene, "collectEffect", {Palette::gold, Color::white(), Color::hex(0xfff36b)}, 22, 5.0f,
                              0.26f, 0.55f);
    c.collectEffect2 = starBurst(scene, layer, "collectEffect2", {0, 0});
}

} // namespace zumbrel
