#pragma once
// Small builders for the game's screens: every panel, caption and button of the scene set-up
// goes through these, so the whole game shares one look (rounded gradient panels with soft
// shadows, bold captions with a dark outline, chunky buttons).

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"

namespace zumbrel {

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
} // namespace Palette

namespace UiKit {

// A bare UI object: a RectTransform at `pos` from `anchor` of its parent, of `size` canvas units.
GameObject* node(Scene& scene, GameObject* parent, const std::string& name, Vec2 anchor = {0.5f, 0.5f},
                 Vec2 pos = {}, Vec2 size = {100, 100});
// A UI object that fills its parent.
GameObject* fill(Scene& scene, GameObject* parent, const std::string& name);
// A rounded panel with a vertical gradient and a shadow.
GameObject* panel(Scene& scene, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                  Color bottom = Palette::panelBottom, Color top = Palette::panelTop, float radius = 48);
// A full-screen dim backdrop that blocks clicks, with a centred card on it; returns the backdrop
// (named `name`); the card is its child "card".
GameObject* modal(Scene& scene, GameObject* parent, const std::string& name, Vec2 cardSize,
                  const std::string& title);
GameObject* label(Scene& scene, GameObject* parent, const std::string& name, const std::string& text,
                  Vec2 anchor, Vec2 pos, Vec2 size, float fontSize, Color color = Palette::white, bool bold = true,
                  TextAlign align = TextAlign::MiddleCenter);
// A chunky button: gradient body, darker lip, bold caption in its child "caption".
GameObject* button(Scene& scene, GameObject* parent, const std::string& name, const std::string& caption,
                   Vec2 anchor, Vec2 pos, Vec2 size, Color bottom = Palette::green, Color top = Palette::greenTop,
                   float fontSize = 64);
// A round icon button with a symbol drawn as a shape.
GameObject* iconButton(Scene& scene, GameObject* parent, const std::string& name, const std::string& glyph,
                       Vec2 anchor, Vec2 pos, float diameter, Color bottom, Color top);
// A progress bar with its own rounded track and fill.
GameObject* slider(Scene& scene, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                   float value = 0);
// Sets the caption of a button made by button() or the text of a label.
void setCaption(GameObject* obj, const std::string& text);

} // namespace UiKit

} // namespace zumbrel
