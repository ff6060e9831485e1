#pragma once
// The two questions the game asks the player once: consent for personalised ads, and a rating
// in the store.
// Its operations are registered under "GameButtonManager", the owner name the scene's bindings
// and the driver scripts use.

#include <string>

#include "engine/Component.h"

namespace zumbrel {

class ConsentRateDialogs : public Behaviour<ConsentRateDialogs> {
public:
    Ref<GameObject> consent;
    Ref<GameObject> rateUsPanel;

    void awake() override;

    void consentShow();
    void consentYes();
    void consentNo();
    void rateUs();
    void closeRateUs();
};

} // namespace zumbrel
