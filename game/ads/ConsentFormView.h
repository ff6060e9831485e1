#pragma once
// Puts the consent service's form on screen: the panel shows while the service asks, and its
// two buttons answer for the player.

#include "engine/Component.h"

namespace zumbrel {

class ConsentFormView : public Behaviour<ConsentFormView> {
public:
    Ref<GameObject> panel;
    Ref<GameObject> titleText;
    Ref<GameObject> bodyText;

    void awake() override;
    void update() override;
    void accept();
    void refuse();
};

} // namespace zumbrel
