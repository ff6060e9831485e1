#pragma once
// Small builders for the app's own screens (the loader and the demo scene), so a panel reads
// as a list of parts rather than of component fields. Sizes and positions are canvas units of
// the 1080×1920 reference.

#include <string>

#include "engine/Math.h"
#include "engine/render/Color.h"

namespace zumbrel {

class Button;
class GameObject;
class Image;
class InputField;
class Scene;
class Slider;
class Text;

class UiFactory {
public:
    static GameObject* canvas(Scene& scene, const std::string& name);
    // An empty rectangle at `anchor` of the parent.
    static GameObject* rect(Scene& scene, const std::string& name, GameObject* parent, Vec2 anchor,
                            Vec2 position, Vec2 size);
    static Image* image(Scene& scene, const std::string& name, GameObject* parent, Vec2 anchor,
                        Vec2 position, Vec2 size, Color bottom, Color top);
    static Text* text(Scene& scene, const std::string& name, GameObject* parent, Vec2 anchor,
                      Vec2 position, Vec2 size, const std::string& content, float fontSize,
                      bool bold = true);
    // A rounded, shadowed button with a gradient face; its caption is the child "caption".
    static Button* button(Scene& scene, const std::string& name, GameObject* parent, Vec2 anchor,
                          Vec2 position, Vec2 size, const std::string& caption, Color bottom,
                          Color top);
    static Slider* slider(Scene& scene, const std::string& name, GameObject* parent, Vec2 anchor,
                          Vec2 position, Vec2 size);
    static InputField* inputField(Scene& scene, const std::string& name, GameObject* parent,
                                  Vec2 anchor, Vec2 position, Vec2 size,
                                  const std::string& placeholder);
};

} // namespace zumbrel
