#pragma once
// The looks of the ball's skins, as data: the ball's own gradient and rim, the shapes laid over
// it (stripes, dots, a star, an iris...) and its trail. The skin templates on the ball and the
// pictures on the skin screens are both built from these, so the two always agree.

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Shape.h"

namespace zumbrel {

// One shape over the ball. Positions and sizes are in ball diameters from the ball's centre
// (the ball spans -0.5..0.5), rotation in degrees; polygon points in fractions of the part's
// size around its centre (-0.5..0.5).
struct SkinPart {
    Shape shape = Shape::Circle;
    Vec2 pos{};
    Vec2 size{1, 1};
    float rotation = 0;
    Color color = Color::white();
    Color color2 = Color::white();  // the top of a gradient; the same as color for a flat part
    int starPoints = 5;
    float starInnerRatio = 0.45f;
    float ringThickness = 0.25f;
    std::vector<Vec2> points;
};

struct SkinLook {
    std::string key;    // the skin's name and saved key
    std::string title;  // what the skin screen calls it
    int tab = 0;        // 0 NOOB, 1 PRO, 2 VIP
    Color bottom, top;  // the ball's gradient
    Color rim;          // its outline
    std::vector<SkinPart> parts;
    Color trailStart, trailEnd;
    float trailTime = 0.4f;
    float trailWidth = 0.35f;  // ball diameters
};

// Every skin in list order; the first is "default", the look the ball had before skins.
const std::vector<SkinLook>& skinLooks();
// The look of `key`, or null.
const SkinLook* findSkinLook(const std::string& key);

// The points of a pie slice of a unit circle (radius 0.5) from `fromDeg` to `toDeg`, for wedge
// patterns; the slice's tip is the circle's centre.
std::vector<Vec2> wedgePoints(float fromDeg, float toDeg, int steps = 8);

class GameObject;
class Scene;

// Makes `tmpl` (a world object or template) the skin's template for a ball of `diameter` world
// units: its sprite, its trail and a first child "pattern" holding the shapes laid over the ball.
void buildSkinTemplate(Scene& scene, GameObject* tmpl, const SkinLook& look, float diameter);
// Paints the skin as a UI picture into `holder` (a UI object; the ball fills its width), with a
// short streak of its trail behind it.
void paintSkinPicture(Scene& scene, GameObject* holder, const SkinLook& look);

} // namespace zumbrel
