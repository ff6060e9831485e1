#pragma once
// Tints a drawn icon as a whole: every image under the object (its texts aside) takes its own
// colours multiplied by the tint, so white shows the icon as drawn and black turns it into a
// silhouette. The icon's own colours are taken the first time a tint is applied.

#include <vector>

#include "engine/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"

namespace zumbrel {

class IconTint : public Behaviour<IconTint> {
public:
    Color tint = Color::white();

    void apply(Color c);
    // Tints `icon` (adding the component when it has none); nothing for a missing icon.
    static void tintOf(GameObject* icon, Color c);

private:
    struct Original {
        Ref<Image> image;
        Color color, color2;
    };
    std::vector<Original> originals_;
    bool captured_ = false;
};

} // namespace zumbrel
