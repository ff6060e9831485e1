#include "engine/ui/UISystem.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UILayout.h"

namespace zumbrel {

namespace {

// Past this many pixels a press on a list is a drag, and no longer a click on its row.
constexpr float kDragThreshold = 12.0f;

// What takes the pointer on one object, the most specific first.
Component* takerOn(GameObject* obj) {
    if (Button* b = obj->getComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable) return b;
    if (InputField* f = obj->getComponent<InputField>(); f && f->isActiveAndEnabled() && f->interactable) return f;
    if (ScrollView* s = obj->getComponent<ScrollView>(); s && s->isActiveAndEnabled()) return s;
    if (Image* i = obj->getComponent<Image>(); i && i->isActiveAndEnabled() && i->raycastTarget) return i;
    return nullptr;
}

// A hit on a row's picture counts for the button, field or list that holds it.
template <typename T>
T* nearestUp(Component* hit) {
    if (!hit) return nullptr;
    for (GameObject* o = hit->gameObject(); o; o = o->parent()) {
        if (T* t = o->getComponent<T>()) {
            if (!t->isActiveAndEnabled()) return nullptr;
            return t;
        }
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

} // namespace

Component* UISystem::hitAt(Scene& scene, Vec2 screen) {
    Component* top = nullptr;
    // Drawing order is bottom to top, so the last hit is the one on top.
    // Where the point is is the cheap question (a few multiplies); what takes the pointer is a
    // look through the object's components, so it is asked only of objects under the point.
    UILayout::walk(scene, [&](const UILayout::Node& n) {
        if (!n.object || !UILayout::contains(n, screen) || n.object->getComponent<Canvas>()) return;
        if (Component* taker = takerOn(n.object)) top = taker;
    });
    return top;
}

Button* UISystem::buttonAt(Scene& scene, Vec2 screen) {
    Button* b = nearestUp<Button>(hitAt(scene, screen));
    return b && b->interactable ? b : nullptr;
}

void UISystem::reset() {
    overUI_ = false;
    consumed_ = false;
    wheel_ = 0;
}

float UISystem::canvasScaleAt(Component* c) const {
    UILayout::Node n;
    return c && c->gameObject() && UILayout::frameOf(*c->gameObject(), n) ? n.canvasScale : 1.0f;
}

void UISystem::beginFrame(Scene& scene) {
    consumed_ = false;
    const Vec2 p = Input::pointerPosition();
    // Hit-testing walks the whole UI; it is only needed when the pointer goes down or up or
    // the wheel turns. While a press is held, "over the UI" keeps the answer of the press.
    Component* hit = nullptr;
    if (Input::pointerDown() || Input::pointerUp() || wheel_ != 0) {
        hit = hitAt(scene, p);
        overUI_ = hit != nullptr;
    }
    if (wheel_ != 0) {
        if (ScrollView* sv = nearestUp<ScrollView>(hit)) sv->scrollBy(-wheel_ * sv->wheelStep);
        wheel_ = 0;
    }
    if (Input::pointerDown()) pressOn(hit, p);
    if (Input::pointerHeld() && pressOnUI_) {
        dragTo(p);
        consumed_ = true;
    }
    if (Input::pointerUp()) releaseAt(scene, p);
}

void UISystem::pressOn(Component* hit, Vec2 at) {
    pressOnUI_ = hit != nullptr;
    consumed_ = consumed_ || pressOnUI_;
    pressPosition_ = lastPosition_ = at;
    dragging_ = false;
    Button* b = nearestUp<Button>(hit);
    pressedButton_ = (b && b->interactable) ? b : nullptr;
    if (Button* pb = pressedButton_.get()) pb->setPressed(true);
    InputField* field = nearestUp<InputField>(hit);
    if (field && field->interactable) field->focus();
    else if (InputField* f = InputField::focused()) f->endEdit(); // a press elsewhere ends the edit
    ScrollView* sv = nearestUp<ScrollView>(hit);
    dragged_ = (sv && sv->draggable) ? sv : nullptr;
}

void UISystem::dragTo(Vec2 at) {
    auto* sv = dynamic_cast<ScrollView*>(dragged_.get());
    if (!sv) return;
    if (!dragging_ && Vec2::distance(at, pressPosition_) > kDragThreshold) {
        dragging_ = true;
        if (Button* b = pressedButton_.get()) b->setPressed(false);
        pressedButton_ = nullptr;
    }
    if (dragging_) {
        const float scale = canvasScaleAt(sv);
        // Dragging up pulls the list up, towards its lower rows.
        sv->scrollBy((at.y - lastPosition_.y) / (scale > 0 ? scale : 1.0f));
    }
    lastPosition_ = at;
}

void UISystem::releaseAt(Scene& scene, Vec2 at) {
    consumed_ = consumed_ || pressOnUI_;
    Button* b = pressedButton_.get();
    pressedButton_ = nullptr;
    dragged_ = nullptr;
    pressOnUI_ = false;
    if (!b) return;
    b->setPressed(false);
    if (dragging_) return;
    // A click needs the release on the same button that took the press.
    if (buttonAt(scene, at) == b) {
        ++clicks_;
        b->click();
    }
}

} // namespace zumbrel
