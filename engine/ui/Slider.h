#pragma once
// A bar showing a value. With a fill object (a child stretched over the bar) the fill's right
// anchor follows the value; without one the slider draws its own rounded track and fill.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"

namespace zumbrel {

class Slider : public Behaviour<Slider, Drawable> {
public:
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    Ref<GameObject> fillRect;
    // The self-drawn look.
    Color trackColor = Color::hex(0x2a2f5a);
    Color fillColor = Color::hex(0x3ee07a);
    Color fillColor2 = Color::hex(0x9dff6a);
    float cornerRadius = -1; // canvas units; negative = fully round ends

    // Clamps to [minValue, maxValue]; listeners hear changes.
    void setValue(float v);
    float normalizedValue() const;
    void addValueChangedListener(std::function<void(float)> listener);

    // Moves the fill object's anchor to the value (the renderer does this before laying out).
    void applyFill();
    void draw(DrawContext& ctx) override;

private:
    std::vector<std::function<void(float)>> valueChanged_;
};

} // namespace zumbrel
