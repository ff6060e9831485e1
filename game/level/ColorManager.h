#pragma once
// The palette of the area gradients, one template per level in turn.

#include <vector>

#include "engine/Component.h"
#include "engine/render/Color.h"

namespace zumbrel {

class ColorManager : public Behaviour<ColorManager> {
public:
    struct ColorTemplate {
        Color start, custom1, custom2, custom3, custom4, custom5;
    };
    std::vector<ColorTemplate> templates;
    // Own colours, used only while changingColors is off (nothing turns it off).
    Color start, custom1, custom2, custom3, custom4, custom5, custom6, custom7, custom8, custom9;
    bool changingColors = true;
    int changingColorsInt = 0;

    void awake() override {
        changingColors = true;
        changingColorsInt = 0;
    }
    void checkChangingColors() {
        changingColors = true;
        changingColorsInt = 1;
    }

    ColorTemplate getLevelColor() const;
    Color getStart() const;
    Color getColor1() const;
    Color getColor2() const;
    Color getColor3() const;
    Color getColor4() const;
    // "_Color" and "_Color2" of the area's gradient sprite.
    void setGradient(GameObject* area, Color color1, Color color2) const;
};

} // namespace zumbrel
