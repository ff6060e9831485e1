/*
 * Builds two games of chance out of UiKit parts and wires each to the component that runs it. For
 * a wheel, a table of segments is picked by kind, and each entry becomes a coloured wedge, an
 * invisible hit box and a face; the boxes go into the SpinManager's lists, and the turning arrow
 * carries a small tip object to be matched against them. The multiplier bar works the same way in
 * a straight line: its segments are sorted by factor into the lists of a MultiplierManager on the
 * cursor. Both builders put their claim button on the caller's parent, beside the wheel or bar and
 * not inside it, and return the component so the caller can go on configuring it.
 */
#include "game/content/WheelContent.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/UiKit.h"
#include "game/menu/PanelBehaviours.h"
#include "game/rewards/MultiplierManager.h"
#include "game/rewards/SpinManager.h"

namespace zumbrel {

namespace {

using namespace UiKit;


// One segment: the list it pays from, the text on it (a booster's code name for a booster
// segment) and its colour.
struct Segment {
    // A key understood by listOf, which decides the SpinManager list that gets this segment's hit
    // box. It need not agree with the text: "1x" shows 100, 10 or 200 depending on the wheel.
    const char* list;
    // Drawn as it stands on the face, except in list "2x", where it is a code name that selects
    // the picture, the hit box's name and the title.
    const char* text;
    Color color;
};

// Shades the shared palette lacks. kRed also colours the x5 segment of the multiplier bar, so
// changing it alters both games.
const Color kRed = Color::hex(0xff4f5e), kViolet = Color::hex(0x8b5cf6), kTeal = Color::hex(0x1fc8b0);

// The order of entries is the order on the wheel, clockwise with the first at the top. The builder
// derives the angles from the number of entries, so a table may grow or shrink without other
// geometry changes.
std::vector<Segment> segmentsOf(WheelKind kind) {
    switch (kind) {
    case WheelKind::LevelEnd:
        // Of eight equal segments, "1x", "2xNew" and "3x" hold two each, "4x" and "5x" one each.
        return {{"2xNew", "200", Palette::blue}, {"3x", "300", Palette::green},  {"1x", "100", Palette::orange},
                {"5x", "500", kRed},             {"2xNew", "200", kViolet},      {"4x", "400", kTeal},
                {"1x", "100", Palette::orange},  {"3x", "300", Palette::pink}};
    // The three "2x" entries are the boosters; the other five are amounts as on the plain
    // level-end wheel.
    case WheelKind::LevelEndBooster:
        return {{"2x", "musta", Palette::blue},  {"3x", "300", Palette::green}, {"2x", "protector", Palette::orange},
                {"5x", "500", kRed},             {"2x", "spear", kViolet},     {"4x", "400", kTeal},
                {"1x", "100", Palette::orange},  {"2xNew", "200", Palette::pink}};
    case WheelKind::Retry:
        return {{"1x", "10", Palette::blue}, {"2xNew", "20", Palette::green}, {"3x", "30", Palette::orange},
                {"4x", "40", kRed},          {"1x", "10", kViolet},           {"2xNew", "20", kTeal},
                {"1x", "10", Palette::orange}, {"3x", "30", Palette::pink}};
    case WheelKind::Menu:
        // Every entry here is an amount. buildWheel relies on that when it hands the faces to the
        // menu controller by index.
        return {{"3x", "1000", kRed},          {"2xNew", "300", Palette::blue}, {"1x", "200", Palette::green},
                {"2xNew", "300", kViolet},     {"1x", "200", Palette::orange},  {"2xNew", "300", kTeal},
                {"1x", "200", Palette::pink},  {"2xNew", "300", Palette::blue}};
    }
    // Reached only for a value outside the enum. With an empty table the wheel gets no segments,
    // and buildClaim starts with an empty amount.
    return {};
}

// Returns a pointer into the SpinManager itself, so pushing through it fills the component's own
// list. A key that matches none of the tests falls through to collider500, so a mistyped key in a
// table raises no error.
std::vector<Ref<GameObject>>* listOf(SpinManager& w, const std::string& list) {
    if (list == "1x") return &w.collider1x;
    if (list == "2x") return &w.collider2x;
    if (list == "2xNew") return &w.collider2xNew;
    if (list == "3x") return &w.collider3x;
    if (list == "300") return &w.collider300;
    if (list == "4x") return &w.collider4x;
    if (list == "400") return &w.collider400;
    if (list == "5x") return &w.collider5x;
    return &w.collider500;
}

// A booster segment's picture: mallet a star, a spear a triangle, fuel a can.
void boosterMark(Scene& scene, GameObject* parent, const std::string& kind, float d) {
    // Fuel uses the shared can icon, which has its own look, so the outline and letter below are
    // skipped.
    if (kind == "protector") {
        canIcon(scene, parent, "fuel", {0, 0}, d);
        return;
    }
    // Any kind other than "musta" that gets this far is drawn as the spear: a blue triangle marked
    // S.
    const bool mallet = kind == "musta";
    GameObject* icon = shapeNode(
        scene, parent, "icon", {.pos = {0, 0}, .size = {d, d}}, mallet ? Shape::Star : Shape::Triangle,
        mallet ? Color::hex(0xff7a1e) : Color::hex(0x2d8cff), mallet ? Color::hex(0xffd23f) : Color::hex(0x9be3ff));
    if (auto* img = icon->getComponent<Image>()) {
        img->outlineColor = Palette::white;
        img->outlineWidth = 4;
        img->starPoints = 6;
    }
    // Letter and box scale with the icon: at d = 120 the font is about 46 and the text sits 6
    // units below the centre.
    label(scene, icon, {.name = "mark", .text = mallet ? "M" : "S",
                        .place = {.pos = {0, -d * 0.05f}, .size = {d * 0.6f, d * 0.5f}},
                        .style = {.fontSize = d * 0.38f}});
}

void adMark(Scene& scene, GameObject* btn) {
    GameObject* badge = shapeNode(scene, btn, "adBadge", {.pos = {0, 0}, .size = {84, 84}}, Shape::Circle,
                                  Palette::pink, Palette::pinkTop);
    // shapeNode has placed the badge at the button's centre; this moves it to the top right
    // corner, 20 units in from both edges, whatever the button's size.
    if (auto* rt = badge->getComponent<RectTransform>()) rt->place({1.0f, 1.0f}, {-20, -20}, {84, 84});
    if (auto* img = badge->getComponent<Image>()) {
        img->outlineColor = Palette::white;
        img->outlineWidth = 5;
    }
    label(scene, badge, {.name = "play", .text = "AD", .place = {.size = {70, 60}}, .style = {.fontSize = 34}});
}

} // namespace

namespace {

// The claim under the wheel: what the arrow points at, for an ad; and its "ad not ready" notice.
void buildClaim(Scene& scene, GameObject* parent, SpinManager* spin, const std::vector<Segment>& segs, float claimY) {
    // The button's own caption stays empty because the face is made of separate parts: the word,
    // then a coin with an amount or a booster's name.
    GameObject* claim = button(scene, parent, "claimButton", "", {.pos = {0, claimY}, .size = {620, 160}},
                               {.bottom = Palette::orange, .top = Palette::orangeTop, .fontSize = 64});
    // The operation is given by name and looked up at click time, so renaming it in SpinManager
    // must be matched here; the compiler will not notice.
    bindButton(claim, "SpinManager", "claim");
    label(scene, claim, {.name = "claimCaption", .text = "CLAIM",
                         .place = {.anchor = {0.5f, 0.5f}, .pos = {-150, 4}, .size = {240, 110}},
                         .style = {.fontSize = 64}});
    spin->goldIcon = coinIcon(scene, claim, {60, 4}, 80);
    // Starts with the first segment's text, since the unturned arrow points at the top, where that
    // segment lies.
    spin->claimTextTM = label(scene, claim, {.name = "claimText", .text = segs.empty() ? "" : segs[0].text,
                                             .place = {.pos = {180, 4}, .size = {200, 110}},
                                             .style = {.fontSize = 64, .color = Palette::gold}});
    GameObject* boosterName = label(scene, claim, {.name = "boosterText", .text = "BOOSTER",
                                                   .place = {.pos = {125, 4}, .size = {320, 110}},
                                                   .style = {.fontSize = 52, .color = Palette::gold}});
    // The name spans x from -35 to 285, over both the coin (20 to 100) and the amount (80 to 280),
    // so it must not show together with them. The button starts in its gold form.
    boosterName->setActive(false);
    spin->boosterText = boosterName;
    adMark(scene, claim);
    GameObject* alert =
        panel(scene, parent, "nofillAlert", {.anchor = {0.5f, 0.5f}, .pos = {0, claimY + 190}, .size = {700, 120}},
              Palette::pink, Palette::pinkTop, 60);
    label(scene, alert, {.name = "text", .text = "AD NOT READY YET", .place = {.size = {660, 96}},
                         .style = {.fontSize = 52}});
    // Built hidden, above the button: its lower edge is at claimY + 130 and the button's upper
    // edge at claimY + 80, which leaves 50 units between them.
    alert->setActive(false);
    spin->nofillAlert = alert;
}

} // namespace

// Puts the SpinManager on the wheel's root, fills its lists segment by segment, then adds the
// parts that lie on top. Creation order matters for drawing: ring, arrow and cap come after the
// segments so that they are drawn over them.
SpinManager* buildWheel(Scene& scene, GameObject* parent, WheelKind kind, Vec2 pos, float diameter, float claimY) {
    const float r = diameter * 0.5f;
    GameObject* root = node(scene, parent, "wheel", {.anchor = {0.5f, 0.5f}, .pos = pos, .size = {diameter, diameter}});
    // A gold rim with its studs, then the segments inside it.
    Image* rim = shapeNode(scene, root, "rim", {.pos = {0, 0}, .size = {diameter + 44, diameter + 44}}, Shape::Circle,
                           Palette::orange, Palette::gold)->getComponent<Image>();
    rim->shadowColor = Palette::shadow;
    rim->shadowOffset = {0, -14};
    auto* spin = root->addComponent<SpinManager>();
    spin->isRetry = kind == WheelKind::Retry;
    spin->v2 = kind == WheelKind::LevelEndBooster;
    // The menu's wheel is opened over a level's start too: it pays and closes, with no level end.
    spin->stayInGame = kind == WheelKind::Menu;
    const std::vector<Segment> segs = segmentsOf(kind);
    const int n = static_cast<int>(segs.size());
    // The angle of one segment in radians; eight entries give a quarter of pi, or 45 degrees.
    const float span = 2 * kPi / static_cast<float>(n);
    // Box centres lie at 0.82 of the radius, the same distance as the arrow's tip further down.
    // The two must change together, or the tip would sweep past the middle of the boxes.
    const float hitR = r * 0.82f;
    // The straight distance between two neighbouring box centres, used as the side of each box.
    // With a diameter of 800 and eight segments hitR is 328 and the side about 251.
    const float hitSide = 2 * hitR * std::sin(span / 2);
    std::vector<GameObject*> texts;
    for (int i = 0; i < n; ++i) {
        const Segment& s = segs[i];
        // Sine gives x and cosine y, so zero points up and angles grow clockwise. Segment 2 of
        // eight has mid at 90 degrees and lies to the right.
        const float mid = static_cast<float>(i) * span;  // clockwise from the top
        GameObject* wedge = node(scene, root, "wedge" + std::to_string(i + 1),
                                 {.anchor = {0.5f, 0.5f}, .pos = {0, 0}, .size = {diameter, diameter}});
        auto* img = wedge->addComponent<Image>();
        img->shape = Shape::Polygon;
        img->setGradient(s.color.scaled(0.8f), s.color);
        // The polygon's points are fractions of the wheel's square, with the centre at (0.5, 0.5).
        // Nine arc points follow, from half a span before mid to half a span after, so neighbours
        // share an edge; segment 2 runs from about (0.96, 0.69) through (1, 0.5) to (0.96, 0.31).
        img->points.push_back({0.5f, 0.5f});
        for (int k = 0; k <= 8; ++k) {
            const float a = mid - span / 2 + span * static_cast<float>(k) / 8.0f;
            img->points.push_back({0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
        }
        // The segment's box: what the arrow's tip must touch. Its name is what it gives.
        const std::string name = std::string(s.list) == "2x" ? std::string(s.text) : "seg" + std::to_string(i + 1);
        GameObject* hit = node(
            scene, root, name,
            {.anchor = {0.5f, 0.5f}, .pos = {hitR * std::sin(mid), hitR * std::cos(mid)}, .size = {hitSide, hitSide}});
        // For list "2x" a title is added in the same pass, so both lists keep the same order: on
        // the booster wheel collider2x holds musta, protector, spear and the second title is
        // "FUEL". Adding one without the other would pair boosters with wrong titles.
        listOf(*spin, s.list)->push_back(Ref<GameObject>(hit));
        // The "protector" segment gives fuel, not a drone.
        if (std::string(s.list) == "2x")
            spin->boosterTitles.emplace_back(name == "protector" ? "FUEL"
                                             : name == "spear"   ? boosterText("twinspear").title
                                                                 : boosterText(name).title);
        // Its face, turned to read from the rim.
        GameObject* face = node(scene, root, "face" + std::to_string(i + 1),
                                {.anchor = {0.5f, 0.5f},
                                 .pos = {r * 0.64f * std::sin(mid), r * 0.64f * std::cos(mid)},
                                 .size = {r * 0.6f, r * 0.4f}});
        // Faces on the lower half are turned the other way, so none reads upside down.
        const bool lower = mid > kPi / 2 && mid < kPi * 1.5f;
        // Angles here are in degrees and turn the opposite way to mid, hence the minus. Segment 1
        // gets -45, segment 3 gets -135 + 180 = 45, and segment 4 at the bottom gets 0, upright.
        face->setLocalRotation(-mid * 180.0f / kPi + (lower ? 180.0f : 0.0f));
        if (std::string(s.list) == "2x") {
            boosterMark(scene, face, s.text, r * 0.3f);
        } else {
            // Only amount faces are collected, so positions in texts equal segment numbers only on
            // a wheel without boosters.
            texts.push_back(label(scene, face, {.name = "value", .text = s.text,
                                                .place = {.size = {r * 0.6f, r * 0.3f}},
                                                .style = {.fontSize = r * 0.2f}}));
        }
    }
    Image* ring = shapeNode(scene, root, "ring", {.pos = {0, 0}, .size = {diameter, diameter}}, Shape::Ring,
                            Color(255, 255, 255, 220), Color(255, 255, 255, 220))
                      ->getComponent<Image>();
    ring->ringThickness = 0.03f;

    // The arrow turns about the centre; its tip is what touches the segments.
    GameObject* arrow =
        node(scene, root, "spinner", {.anchor = {0.5f, 0.5f}, .pos = {0, 0}, .size = {diameter, diameter}});
    // Centred at 0.42 of the radius and 0.84 long, the needle reaches from the wheel's centre to
    // just beyond the tip object at 0.82.
    GameObject* needle = shapeNode(scene, arrow, "needle", {.pos = {0, r * 0.42f}, .size = {r * 0.3f, r * 0.84f}},
                                   Shape::Triangle, Palette::white, Palette::white);
    if (auto* img = needle->getComponent<Image>()) {
        img->outlineColor = Palette::ink;
        img->outlineWidth = 6;
        img->shadowColor = Palette::shadow;
    }
    // A child of the arrow, so it swings round with it.
    spin->ownCollider = node(scene, arrow, "tip", {.anchor = {0.5f, 0.5f}, .pos = {0, hitR}, .size = {20, 20}});
    spin->spinner = arrow;
    // Made after the arrow, so it covers the needle's base at the centre.
    GameObject* cap = shapeNode(scene, root, "cap", {.pos = {0, 0}, .size = {r * 0.42f, r * 0.42f}}, Shape::Circle,
                                Palette::pink, Palette::pinkTop);
    if (auto* img = cap->getComponent<Image>()) {
        img->outlineColor = Palette::white;
        img->outlineWidth = 6;
    }
    label(scene, cap, {.name = "spin", .text = "SPIN", .place = {.size = {r * 0.4f, r * 0.2f}},
                       .style = {.fontSize = r * 0.12f}});

    buildClaim(scene, parent, spin, segs, claimY);

    if (kind == WheelKind::Menu) {
        // After the wheel's own show step, so its speed is the menu's.
        GameObject* ctl = node(scene, root, "menuWheel", {.anchor = {0.5f, 0.5f}, .pos = {0, 0}, .size = {10, 10}});
        auto* menu = ctl->addComponent<MainWheelController>();
        menu->wheel = root;
        // Sorts the amount labels by list so the controller can reach them: segment 0 is the
        // single "3x" face, 1, 3, 5 and 7 go to reward200Txt, and 2, 4 and 6 to reward100Txt. A
        // "2x" entry in the menu's table would shift texts against segs and break this pairing.
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::string list = segs[i].list;
            if (list == "3x") menu->maxRewardText = texts[i];
            else if (list == "2xNew") menu->reward200Txt.emplace_back(texts[i]);
            else menu->reward100Txt.emplace_back(texts[i]);
        }
    }
    return spin;
}

// Lays six segments in a row, groups them by factor and gives the groups to the cursor, along with
// the points that bound its travel.
MultiplierManager* buildMultiplierBar(Scene& scene, GameObject* parent, Vec2 pos, float claimY) {
    const float segW = 150, h = 110;
    // Paired with looks by position, and n must match the length of both. Factors must stay within
    // 2 to 5, because factor - 2 indexes the four groups.
    const int factors[] = {2, 3, 5, 4, 3, 2};
    const Color looks[] = {Palette::blue, Palette::green, kRed, Palette::orange, Palette::green, Palette::blue};
    const int n = 6;
    const float width = segW * n;
    GameObject* bar =
        panel(scene, parent, "multiplierPanel", {.anchor = {0.5f, 0.5f}, .pos = pos, .size = {width + 30, h + 30}},
              Palette::ink, Palette::panelBottom, 40);
    std::vector<Ref<GameObject>> byFactor[4];
    for (int i = 0; i < n; ++i) {
        // Centres the row on the bar: the first segment is at -2.5 * 150 = -375 and the last at
        // 375. Each is drawn 8 units narrower than its step, which leaves the gaps.
        const float x = (static_cast<float>(i) - (n - 1) / 2.0f) * segW;
        GameObject* seg =
            panel(scene, bar, "x" + std::to_string(factors[i]) + "_" + std::to_string(i + 1),
                  {.anchor = {0.5f, 0.5f}, .pos = {x, 0}, .size = {segW - 8, h}}, looks[i].scaled(0.8f), looks[i], 26);
        label(scene, seg, {.name = "value", .text = "x" + std::to_string(factors[i]),
                           .place = {.size = {segW - 20, h - 20}}, .style = {.fontSize = 54}});
        // The factors 2, 3, 5, 4, 3, 2 give two segments each for x2 and x3, and one each for x4
        // and x5.
        byFactor[factors[i] - 2].emplace_back(seg);
    }
    // The cursor draws over the segments.
    GameObject* cursorObj = node(scene, bar, "cursor", {.anchor = {0.5f, 0.5f}, .pos = {0, 0}, .size = {30, 150}});
    auto* cursor = cursorObj->addComponent<MultiplierManager>();
    cursor->collider2x = byFactor[0];
    cursor->collider3x = byFactor[1];
    cursor->collider4x = byFactor[2];
    cursor->collider5x = byFactor[3];
    GameObject* pointer = shapeNode(scene, cursorObj, "pointer", {.pos = {0, 62}, .size = {56, 46}}, Shape::Triangle,
                                    Palette::white, Palette::white);
    // The triangle's point is up by default, as on the wheel's needle; half a turn makes it point
    // down at the segments.
    pointer->setLocalRotation(180);
    if (auto* img = pointer->getComponent<Image>()) {
        img->outlineColor = Palette::ink;
        img->outlineWidth = 5;
    }
    shapeNode(scene, cursorObj, "line", {.pos = {0, 0}, .size = {10, h + 20}}, Shape::RoundedRectangle, Palette::white,
              Palette::white)->getComponent<Image>()->cornerRadius = 5;
    // Markers are children of the bar and not of the cursor, so they stay put while the cursor
    // moves.
    auto marker = [&](const std::string& name, float x) {
        GameObject* m = node(scene, bar, name, {.anchor = {0.5f, 0.5f}, .pos = {0, 0}, .size = {4, 4}});
        m->setLocalPosition({x, 0, 0});
        return m;
    };
    // The row ends at -450 and 450; stopping 15 units short, at -435 and 435, keeps the cursor's
    // centre over the outer segments.
    cursor->leftMovePoint = marker("leftMovePoint", -width / 2 + 15);
    cursor->rightMovePoint = marker("rightMovePoint", width / 2 - 15);
    cursor->spawnPoint = marker("spawnPoint", -width / 2 + 15);
    // Must follow the assignment of rightMovePoint, which it reads. The spawn point shares the
    // left end's x, so the first target is the far end.
    cursor->targetMovePoint = cursor->rightMovePoint;

    GameObject* claim = button(scene, parent, "showRewardedDouble", "", {.pos = {0, claimY}, .size = {620, 160}},
                               {.bottom = Palette::orange, .top = Palette::orangeTop});
    // Unlike the wheel's claim, the click goes to GameButtonManager and not to the component
    // returned here.
    bindButton(claim, "GameButtonManager", "showRewardedDouble");
    label(scene, claim, {.name = "claimCaption", .text = "CLAIM", .place = {.pos = {-150, 4}, .size = {240, 110}},
                         .style = {.fontSize = 64}});
    coinIcon(scene, claim, {60, 4}, 80);
    cursor->rewardText2 = label(scene, claim, {.name = "rewardText2", .text = "100",
                                               .place = {.pos = {180, 4}, .size = {200, 110}},
                                               .style = {.fontSize = 64, .color = Palette::gold}});
    adMark(scene, claim);
    return cursor;
}

} // namespace zumbrel
