/*
 * Mirrors the consent form's state onto a panel by polling it in update, and passes the player's
 * button press back to the form.
 */
#include "game/ads/ConsentFormView.h"

#include "engine/scene/Operations.h"
#include "engine/ui/Text.h"
#include "game/core/GameServices.h"
#include "platform/ConsentService.h"

namespace zumbrel {

void ConsentFormView::awake() {
    Operations<ConsentFormView> ops("ConsentFormView", this);
    ops.add("accept", &ConsentFormView::accept);
    ops.add("refuse", &ConsentFormView::refuse);
}

void ConsentFormView::update() {
    ConsentService* consent = GameServices::consent;
    const bool shown = consent && consent->form().shown();
    GameObject* p = panel.get();
    // Work is done only when the panel and the form disagree, so the texts are copied once per
    // opening, before the panel appears.
    if (!p || p->activeSelf() == shown) return;
    if (shown) {
        if (GameObject* t = titleText.get())
            if (auto* text = t->getComponent<Text>()) text->setText(consent->form().title());
        if (GameObject* b = bodyText.get())
            if (auto* text = b->getComponent<Text>()) text->setText(consent->form().text());
    }
    p->setActive(shown);
}

void ConsentFormView::accept() {
    if (GameServices::consent) GameServices::consent->form().accept();
    // Hides the panel at once instead of waiting for the next update to notice the answer.
    if (GameObject* p = panel.get()) p->setActive(false);
}

void ConsentFormView::refuse() {
    if (GameServices::consent) GameServices::consent->form().refuse();
    if (GameObject* p = panel.get()) p->setActive(false);
}

} // namespace zumbrel
