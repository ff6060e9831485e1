#include "game/content/UiKit.h"

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace zumbrel::UiKit {

GameObject* node(Scene& scene, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* obj = scene.createObject(name, parent);
    auto* rt = obj->addComponent<RectTransform>();
    rt->place(anchor, pos, size);
    return obj;
}

GameObject* fill(Scene& scene, GameObject* parent, const std::string& name) {
    GameObject* obj = scene.createObject(name, parent);
    obj->addComponent<RectTransform>()->stretch();
    return obj;
}

GameObject* panel(Scene& scene, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                  Color bottom, Color top, float radius) {
    GameObject* obj = node(scene, parent, name, anchor, pos, size);
    auto* img = obj->addComponent<Image>();
    img->shape = Shape::RoundedRectangle;
    img->setGradient(bottom, top);
    img->cornerRadius = radius;
    img->shadowColor = Palette::shadow;
    img->shadowOffset = {0, -14};
    img->outlineColor = Color(255, 255, 255, 60);
    img->outlineWidth = 4;
    return obj;
}

GameObject* modal(Scene& scene, GameObject* parent, const std::string& name, Vec2 cardSize, const std::string& title) {
    GameObject* backdrop = fill(scene, parent, name);
    auto* dim = backdrop->addComponent<Image>();
    dim->shape = Shape::Rectangle;
    dim->color = Color(10, 8, 40, 170);
    dim->raycastTarget = true;
    GameObject* card = panel(scene, backdrop, "card", {0.5f, 0.5f}, {0, 0}, cardSize);
    GameObject* ribbon = panel(scene, card, "ribbon", {0.5f, 1.0f}, {0, 0}, {cardSize.x * 0.8f, 150},
                               Palette::orange, Palette::orangeTop, 40);
    label(scene, ribbon, "title", title, {0.5f, 0.5f}, {0, 4}, {cardSize.x * 0.78f, 130}, 76);
    return backdrop;
}

GameObject* label(Scene& scene, GameObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
                  Vec2 pos, Vec2 size, float fontSize, Color color, bool bold, TextAlign align) {
    GameObject* obj = node(scene, parent, name, anchor, pos, size);
    auto* t = obj->addComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    t->alignment = align;
    t->shrinkToFit = true;
    if (bold) {
        t->outlineColor = Color(20, 16, 60, 200);
        t->outlineWidth = fontSize * 0.06f;
        t->shadowColor = Color(0, 0, 0, 70);
        t->shadowOffset = {0, -fontSize * 0.08f};
    }
    return obj;
}

GameObject* button(Scene& scene, GameObject* parent, const std::string& name, const std::string& caption, Vec2 anchor,
                   Vec2 pos, Vec2 size, Color bottom, Color top, float fontSize) {
    GameObject* obj = node(scene, parent, name, anchor, pos, size);
    auto* img = obj->addComponent<Image>();
    img->shape = Shape::RoundedRectangle;
    img->setGradient(bottom, top);
    img->cornerRadius = size.y * 0.32f;
    img->shadowColor = bottom.scaled(0.55f);
    img->shadowOffset = {0, -16};
    img->outlineColor = Color(255, 255, 255, 90);
    img->outlineWidth = 5;
    obj->addComponent<Button>();
    label(scene, obj, "caption", caption, {0.5f, 0.5f}, {0, 4}, {size.x * 0.9f, size.y * 0.8f}, fontSize);
    return obj;
}

GameObject* iconButton(Scene& scene, GameObject* parent, const std::string& name, const std::string& glyph,
                       Vec2 anchor, Vec2 pos, float diameter, Color bottom, Color top) {
    GameObject* obj = node(scene, parent, name, anchor, pos, {diameter, diameter});
    auto* img = obj->addComponent<Image>();
    img->shape = Shape::Circle;
    img->setGradient(bottom, top);
    img->shadowColor = bottom.scaled(0.5f);
    img->shadowOffset = {0, -10};
    img->outlineColor = Color(255, 255, 255, 120);
    img->outlineWidth = 5;
    obj->addComponent<Button>();
    label(scene, obj, "caption", glyph, {0.5f, 0.5f}, {0, 2}, {diameter * 0.8f, diameter * 0.8f}, diameter * 0.5f);
    return obj;
}

GameObject* slider(Scene& scene, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                   float value) {
    GameObject* obj = node(scene, parent, name, anchor, pos, size);
    auto* s = obj->addComponent<Slider>();
    s->setValue(value);
    return obj;
}

void setCaption(GameObject* obj, const std::string& text) {
    if (!obj) return;
    Text* t = obj->getComponent<Text>();
    if (!t) {
        if (GameObject* caption = obj->find("caption")) t = caption->getComponent<Text>();
    }
    if (t) t->setText(text);
}

} // namespace zumbrel::UiKit
