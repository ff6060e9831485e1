#include "game/menu/TopmostClose.h"

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace zumbrel {

namespace {
// Every panel's close button carries the caption "X" (UiKit's iconButton with that glyph).
bool isCloseButton(Button* b) {
    GameObject* caption = b->gameObject()->find("caption");
    Text* t = caption ? caption->getComponent<Text>() : nullptr;
    return t && t->text == "X";
}
} // namespace

Button* topmostCloseButton(Scene& scene) {
    Button* found = nullptr;
    for (Button* b : scene.findComponents<Button>(false)) {
        if (!b->isActiveAndEnabled() || !b->interactable || !isCloseButton(b)) continue;
        auto* rect = b->getComponent<RectTransform>();
        if (!rect) continue;
        // findComponents lists in scene order, which is the drawing order of the UI.
        if (UISystem::buttonAt(scene, rect->screenRect().center()) == b) found = b;
    }
    return found;
}

} // namespace zumbrel
