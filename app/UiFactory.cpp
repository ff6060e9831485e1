/*
 * Builds UI objects in a scene with their layout, components and default look already set. The
 * helpers are layered: a placed rectangle is the base, images and captions add a component to it,
 * and a button combines an image with a caption. Most return the new component rather than its
 * object, so callers can adjust the defaults afterwards.
 */
#include "app/UiFactory.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace zumbrel {

// Makes an object without a parent, to serve as the root for others. It is stretched instead of
// placed, which is why no anchor or size is asked for.
GameObject* UiFactory::canvas(Scene& scene, const std::string& name) {
    GameObject* obj = scene.createObject(name);
    obj->addComponent<Canvas>();
    obj->addComponent<RectTransform>()->stretch();
    return obj;
}

// The other helpers that take a parent all come through here, so their objects have a
// RectTransform before any visual or input component is added.
GameObject* UiFactory::rect(Scene& scene, const std::string& name, GameObject* parent, Vec2 anchor,
                            Vec2 position, Vec2 size) {
    GameObject* obj = scene.createObject(name, parent);
    obj->addComponent<RectTransform>()->place(anchor, position, size);
    return obj;
}

// The colours go bottom first, then top, in the order setGradient receives them; swapping them at
// a call compiles but turns the gradient over.
Image* UiFactory::image(Scene& scene, const std::string& name, GameObject* parent, Vec2 anchor,
                        Vec2 position, Vec2 size, Color bottom, Color top) {
    Image* img = rect(scene, name, parent, anchor, position, size)->addComponent<Image>();
    img->setGradient(bottom, top);
    return img;
}

Text* UiFactory::text(Scene& scene, const std::string& name, GameObject* parent, Vec2 anchor,
                      Vec2 position, Vec2 size, const std::string& content, float fontSize, bool bold) {
    Text* t = rect(scene, name, parent, anchor, position, size)->addComponent<Text>();
    t->text = content;
    t->fontSize = fontSize;
    t->bold = bold;
    // Captions sit on bright gradients: a soft dark shadow keeps them readable.
    t->shadowColor = Color::black().withAlpha(90);
    t->shadowOffset = {0, -6};
    return t;
}

Button* UiFactory::button(Scene& scene, const std::string& name, GameObject* parent, Vec2 anchor,
                          Vec2 position, Vec2 size, const std::string& caption, Color bottom,
                          Color top) {
    Image* face = image(scene, name, parent, anchor, position, size, bottom, top);
    // Rounding and caption scale with the height, while outline and shadow stay fixed: a button
    // 200 high gets a radius of 60 and a caption font size of 90.
    face->cornerRadius = size.y * 0.3f;
    face->shadowColor = Color::black().withAlpha(80);
    face->shadowOffset = {0, -14};
    face->outlineColor = Color::white().withAlpha(200);
    face->outlineWidth = 6;
    GameObject* obj = face->gameObject();
    // The Button sits on the same object as its face image; only the caption is a child object.
    Button* b = obj->addComponent<Button>();
    Text* t = text(scene, "caption", obj, {0.5f, 0.5f}, {0, 0}, size, caption, size.y * 0.45f);
    // Must follow the text call, which has already placed the caption by anchor and size:
    // stretching replaces that placement with one tied to the parent's rectangle.
    t->gameObject()->getComponent<RectTransform>()->stretch();
    return b;
}

Slider* UiFactory::slider(Scene& scene, const std::string& name, GameObject* parent, Vec2 anchor,
                          Vec2 position, Vec2 size) {
    // Only the component is added; colours and shapes are left at whatever Slider itself starts
    // with.
    return rect(scene, name, parent, anchor, position, size)->addComponent<Slider>();
}

InputField* UiFactory::inputField(Scene& scene, const std::string& name, GameObject* parent,
                                  Vec2 anchor, Vec2 position, Vec2 size,
                                  const std::string& placeholder) {
    GameObject* obj = rect(scene, name, parent, anchor, position, size);
    // The background is one flat colour, so the Image is added directly instead of through the
    // gradient helper. It shares the object with the InputField.
    Image* bg = obj->addComponent<Image>();
    bg->color = Color::white().withAlpha(235);
    bg->cornerRadius = size.y * 0.3f;
    bg->shadowColor = Color::black().withAlpha(60);
    InputField* field = obj->addComponent<InputField>();
    field->placeholder = placeholder;
    // Applies to each field made here; a caller that needs another length changes it on the
    // returned component.
    field->characterLimit = 16;
    return field;
}

} // namespace zumbrel
