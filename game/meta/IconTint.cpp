/*
 * Recolours an icon's images from a stored copy of their first colours, so tints replace each
 * other instead of adding up.
 */
#include "game/meta/IconTint.h"

#include "engine/GameObject.h"

namespace zumbrel {

namespace {

// Adding 127 rounds to the nearest value: 255 leaves the other factor unchanged, and 128 times 128
// gives 64.
uint8_t times(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

Color multiplied(Color c, Color t) { return {times(c.r, t.r), times(c.g, t.g), times(c.b, t.b), times(c.a, t.a)}; }

} // namespace

void IconTint::apply(Color c) {
    tint = c;
    if (!captured_) {
        captured_ = true;
        for (Image* img : gameObject()->getComponentsInChildren<Image>(true)) {
            // The count beside an icon (its text and backing pill) stays readable.
            if (img->gameObject()->name() == "Text") continue;
            originals_.push_back({Ref<Image>(img), img->color, img->color2});
        }
    }
    for (const Original& o : originals_) {
        Image* img = o.image.get();
        if (!img) continue;
        img->color = multiplied(o.color, c);
        img->color2 = multiplied(o.color2, c);
    }
}

void IconTint::tintOf(GameObject* icon, Color c) {
    if (!icon) return;
    IconTint* t = icon->getComponent<IconTint>();
    // An existing component is reused because a new one would take already tinted colours as the
    // originals.
    if (!t) t = icon->addComponent<IconTint>();
    t->apply(c);
}

} // namespace zumbrel
