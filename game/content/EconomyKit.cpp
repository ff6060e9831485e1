/*
 * Builds small menu pieces from UiKit panels, labels and shapes: a badge with text, and a ball
 * that wears a coloured ring with studs from level 2 up. menuBall takes its ring and stud colour
 * from armorColor and scales its parts by the diameter d. Both builders return the root object, so
 * a caller can add to it.
 */
#include "game/content/EconomyKit.h"

#include <cmath>

#include "engine/Scene.h"
#include "engine/ui/Image.h"

namespace zumbrel::economy_kit {

using namespace UiKit;

GameObject* badge(Scene& scene, GameObject* parent, const std::string& name, Place place, Color bottom, Color top,
                  const std::string& text, float font) {
    const Vec2 size = place.size;
    // A corner radius of half the height gives the badge fully round ends.
    GameObject* b = panel(scene, parent, name, place, bottom, top, size.y * 0.5f);
    label(scene, b, {.name = "text", .text = text, .place = {.pos = {0, 2}, .size = {size.x * 0.9f, size.y * 0.9f}},
                     .style = {.fontSize = font}});
    return b;
}

// The colours repeat after seven levels: 8 gives index 6, 9 is back at index 0 like 2. The level
// must be at least 2, since a lower one makes the index negative; menuBall tests for that first.
Color armorColor(int charLevel) {
    static const Color kTiers[] = {Color::hex(0x9aa6c8), Color::hex(0x6fd3ff), Color::hex(0x5cf08a),
                                   Color::hex(0xffd23f), Color::hex(0xff8a1e), Color::hex(0xff4f8b),
                                   Color::hex(0xc07bff)};
    return kTiers[(charLevel - 2) % 7];
}

GameObject* menuBall(Scene& scene, GameObject* parent, const std::string& name, Vec2 pos, float d, int charLevel) {
    GameObject* root = node(scene, parent, name, {.pos = pos, .size = {d, d}});
    GameObject* ball = shapeNode(scene, root, "ball", {.size = {d * 0.62f, d * 0.62f}}, Shape::Circle,
                                 Color::hex(0xff5a5f), Color::hex(0xffb0a0));
    ball->getComponent<Image>()->outlineColor = Color::white();
    ball->getComponent<Image>()->outlineWidth = d * 0.02f;
    if (charLevel >= 2) {
        const Color c = armorColor(charLevel);
        GameObject* ring = shapeNode(scene, root, "ring", {.size = {d * 0.86f, d * 0.86f}}, Shape::Ring, c, c);
        ring->getComponent<Image>()->ringThickness = 0.22f + 0.01f * static_cast<float>(charLevel);
        ring->getComponent<Image>()->outlineColor = Color(255, 255, 255, 160);
        ring->getComponent<Image>()->outlineWidth = d * 0.012f;
        // One spike per tier climbed, so levels read apart even in the same colour.
        const int studs = 2 + (charLevel - 2) / 2;
        for (int i = 0; i < studs; ++i) {
            // The first stud is at the top and the rest follow in even steps around the ring's
            // outer edge, 0.43 d being half of 0.86 d. Level 2 gets 2 studs, level 9 gets 2 + 7 /
            // 2 = 5.
            const float a = 3.14159265f * (0.5f + 2.0f * static_cast<float>(i) / static_cast<float>(studs));
            GameObject* s =
                shapeNode(scene, root, "stud" + std::to_string(i),
                          {.pos = {std::cos(a) * d * 0.43f, std::sin(a) * d * 0.43f}, .size = {d * 0.16f, d * 0.16f}},
                          Shape::Star, Color::white(), c);
            s->getComponent<Image>()->starPoints = 4;
        }
    }
    return root;
}

} // namespace zumbrel::economy_kit
