#pragma once
// Small builders for the game's screens: every panel, caption and button of the scene set-up
// goes through these, so the whole game shares one look (rounded gradient panels with soft
// shadows, bold captions with a dark outline, chunky buttons).

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Shape.h"
#include "engine/ui/Text.h"

namespace zumbrel {

class Image;
class Scene;

namespace Palette {
constexpr Color skyTop = Color::hex(0x39c6ff);
constexpr Color skyBottom = Color::hex(0x6a4cff);
constexpr Color panelTop = Color::hex(0x4a5bd8);
constexpr Color panelBottom = Color::hex(0x2b2f7a);
constexpr Color green = Color::hex(0x37d86b);
constexpr Color greenTop = Color::hex(0x8cf55a);
constexpr Color orange = Color::hex(0xff8a1e);
constexpr Color orangeTop = Color::hex(0xffc53d);
constexpr Color pink = Color::hex(0xff4f8b);
constexpr Color pinkTop = Color::hex(0xff8fb3);
constexpr Color blue = Color::hex(0x2d8cff);
constexpr Color blueTop = Color::hex(0x64c8ff);
constexpr Color grey = Color::hex(0x7b84a8);
constexpr Color greyTop = Color::hex(0xa9b1d1);
constexpr Color gold = Color::hex(0xffd23f);
constexpr Color ink = Color::hex(0x1c1f4a);
constexpr Color shadow = Color(0, 0, 30, 90);
constexpr Color white = Color::white();
// Threats and rewards never share a colour: bullets are in the threat colours (hot magenta, a
// deep violet for the bosses', both with a dark rim), gold and coins keep the warm
// orange-to-yellow with a light rim.
constexpr Color threat = Color::hex(0xd4148c);
constexpr Color threatTop = Color::hex(0xff62c4);
constexpr Color bossThreat = Color::hex(0x8a1cc9);
constexpr Color bossThreatTop = Color::hex(0xd36bff);
constexpr Color threatRim = Color::hex(0x3a0418);
} // namespace Palette

// The in-level overlay keeps to a band along the top of the screen, low enough that a locked
// area's enemies stay below it on every supported screen. (The camera is not lowered under the
// band: an area is 14 units tall and the view 16, so an area held below the band would lose its
// floor off the bottom of the screen, and the ball with it.) The band is laid out for the narrowest supported canvas (960 units, a 9:20 phone): wider screens only
// widen the gap between the left and right groups.
namespace HudBand {
// Height of the band in canvas units, from the top edge down.
constexpr float height = 330;
// Space kept free at the band's left and right edges.
constexpr float margin = 20;
// Row 1: the gold pill on the left, the level bar in the middle, collectables and pause on the right.
constexpr float topRow = -60;
constexpr float topHeight = 90;
// Row 2: the fuel pill on the left, the level's points and its time bonus in the middle.
constexpr float midRow = -155;
constexpr float midHeight = 76;
// Width of the gold and fuel pills.
constexpr float pillWidth = 250;
constexpr float pillX = margin + pillWidth / 2;
// The level bar of row 1 and the two award pills of row 2 (centre x from the middle).
constexpr float levelBarWidth = 380;
constexpr float scoreX = -105, scoreWidth = 190;
constexpr float bonusX = 120, bonusWidth = 230;
// Row 3: the round buttons, in from both edges.
constexpr float buttonRow = -242;
constexpr float buttonSize = 86;
constexpr float buttonStep = 96;
// Row 4: the thin aggression bar in the middle.
constexpr float barRow = -308;
constexpr float barHeight = 26;
constexpr float barWidth = 360;
// The x of the n-th round button (n from 0) from the left edge, or from the right edge when
// anchored top right; row 1's right-hand circles use the same steps.
constexpr float fromLeft(int n) { return margin + buttonSize / 2 + buttonStep * static_cast<float>(n); }
constexpr float fromRight(int n) { return -fromLeft(n); }
} // namespace HudBand

namespace UiKit {

// Where a UI object sits: `pos` from `anchor` of its parent, `size` in canvas units. Written
// with designated initialisers at the call site, e.g. {.pos = {0, -40}, .size = {600, 90}}.
struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pos{};
    Vec2 size{100, 100};
};
// How a caption reads, e.g. {.fontSize = 54, .color = Palette::gold}.
struct TextStyle {
    float fontSize = 64;
    Color color = Palette::white;
    bool bold = true;
    TextAlign align = TextAlign::MiddleCenter;
};
// How a button looks: its gradient and caption size.
struct ButtonStyle {
    Color bottom = Palette::green;
    Color top = Palette::greenTop;
    float fontSize = 64;
};

// A bare UI object: a RectTransform at `place`.
GameObject* node(Scene& scene, GameObject* parent, const std::string& name, Place place = {});
// A UI object that fills its parent.
GameObject* fill(Scene& scene, GameObject* parent, const std::string& name);
// A rounded panel with a vertical gradient and a shadow.
GameObject* panel(Scene& scene, GameObject* parent, const std::string& name, Place place,
                  Color bottom = Palette::panelBottom, Color top = Palette::panelTop, float radius = 48);
// A full-screen dim backdrop that blocks clicks, the ground of every dialog.
GameObject* dimBackdrop(Scene& scene, GameObject* parent, const std::string& name);
// A full-screen dim backdrop that blocks clicks, with a centred card on it; returns the backdrop
// (named `name`); the card is its child "card".
GameObject* modal(Scene& scene, GameObject* parent, const std::string& name, Vec2 cardSize,
                  const std::string& title);
// A caption: its object's name, its text, where it sits and how it reads, named at the call site,
//     label(scene, card, {.name = "rateText", .text = "Enjoying Zumbrel?",
//                         .place = {.pos = {0, 200}, .size = {820, 170}}, .style = {.fontSize = 54}});
// Bold captions get the game's dark outline and soft shadow.
struct Label {
    std::string name;
    std::string text;
    Place place{};
    TextStyle style{};
};
GameObject* label(Scene& scene, GameObject* parent, const Label& caption);
// A chunky button: gradient body, darker lip, bold caption in its child "caption".
GameObject* button(Scene& scene, GameObject* parent, const std::string& name, const std::string& caption,
                   Place place, ButtonStyle style = {});
// A round icon button with a symbol drawn as a shape.
GameObject* iconButton(Scene& scene, GameObject* parent, const std::string& name, const std::string& glyph,
                       Vec2 anchor, Vec2 pos, float diameter, Color bottom, Color top);
// A progress bar with its own rounded track and fill.
GameObject* slider(Scene& scene, GameObject* parent, const std::string& name, Place place, float value = 0);
// An Image of `shape` on the object: one colour when bottom equals top, else a gradient from
// bottom to top.
Image* shapeImage(GameObject* obj, Shape shape, Color bottom, Color top);
// A UI object at `place` that is only such an image.
GameObject* shapeNode(Scene& scene, GameObject* parent, const std::string& name, Place place, Shape shape,
                      Color bottom, Color top);
// The gold coin that stands beside every price and gold amount.
GameObject* coinIcon(Scene& scene, GameObject* parent, Vec2 pos, float diameter);
// A red jerry can with handle, spout and a fuel drop on its face: the sign of fuel everywhere.
// `height` is its height; it is 0.8 of that wide.
GameObject* canIcon(Scene& scene, GameObject* parent, const std::string& name, Vec2 pos, float height);
// What the player calls a booster kind (by its code name: "spear", "twspear" or "twinspear",
// "twinknive", "musta", "protector", "protector2", and the reward-only "shield") and what it
// does, in one line. An unknown kind reads as plain "BOOSTER".
struct BoosterText {
    const char* title;
    const char* line;
};
BoosterText boosterText(const std::string& kind);
// Sets the caption of a button made by button() or the text of a label.
void setCaption(GameObject* obj, const std::string& text);
// The button on `obj` runs the named operation when clicked (looked up at click time); nothing
// when `obj` is missing or has no button.
void bindButton(GameObject* obj, const std::string& component, const std::string& operation);

} // namespace UiKit

} // namespace zumbrel
