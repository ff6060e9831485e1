#include "engine/ui/Text.h"

#include "engine/render/DrawContext.h"
#include "engine/render/Painter.h"

namespace zumbrel {

void Text::draw(DrawContext& ctx) {
    TextStyle st;
    st.fontSize = fontSize;
    st.bold = bold;
    st.color = color.modulated(ctx.tint);
    st.wrap = wrap;
    st.shrinkToFit = shrinkToFit;
    st.outlineColor = outlineColor.modulated(ctx.tint);
    st.outlineWidth = outlineWidth;
    st.shadowColor = shadowColor.modulated(ctx.tint);
    st.shadowOffset = shadowOffset;
    // Outside a canvas the text is anchored at the object (a rectangle of no size).
    const Rect r = ctx.ui ? ctx.rect : Rect{};
    ctx.painter.text(text, st, alignment, r, ctx.toPixels);
}

} // namespace zumbrel
