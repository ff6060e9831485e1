/*
 * Picks the gradient palette for the player's saved level and writes two of its colours into an
 * area's gradient sprite. While changingColors is on the getters read the level's template,
 * otherwise the component's own fields.
 */
#include "game/level/ColorManager.h"

#include "engine/render/SpriteRenderer.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PermData.h"

namespace zumbrel {

namespace {
Color opaque(Color c) { return c.withAlpha(255); }
} // namespace

ColorManager::ColorTemplate ColorManager::getLevelColor() const {
    // With no templates the own colours stand in, which also keeps the modulo below from dividing
    // by zero.
    if (templates.empty()) return {start, custom1, custom2, custom3, custom4, custom5};
    GlobalVariables& hub = theHub();
    const int s = hub.permData->savedLevel;
    const int n = static_cast<int>(templates.size());
    // Templates repeat in turn: with 3 of them, levels 1 and 4 both give index 0. Adding n keeps
    // the index from going negative: level 0 gives 2.
    const int index = ((s - 1) % n + n) % n;
    return templates[static_cast<size_t>(index)];
}

Color ColorManager::getStart() const { return opaque(changingColors ? getLevelColor().start : start); }
Color ColorManager::getColor1() const { return opaque(changingColors ? getLevelColor().custom1 : custom1); }
Color ColorManager::getColor2() const { return opaque(changingColors ? getLevelColor().custom2 : custom2); }
Color ColorManager::getColor3() const { return opaque(changingColors ? getLevelColor().custom3 : custom3); }
Color ColorManager::getColor4() const { return opaque(changingColors ? getLevelColor().custom4 : custom4); }

void ColorManager::setGradient(GameObject* area, Color color1, Color color2) const {
    if (!area) return;
    // The gradient sprite is the area's own, or its child "bg".
    SpriteRenderer* sprite = area->getComponent<SpriteRenderer>();
    if (!sprite)
        if (GameObject* bg = area->find("bg")) sprite = bg->getComponent<SpriteRenderer>();
    if (!sprite) return;
    sprite->setColor("_Color", color1);
    sprite->setColor("_Color2", color2);
}

} // namespace zumbrel
