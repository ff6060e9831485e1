/*
 * Chains two asynchronous requests to the consent service: the information update, then the form.
 * A missing service or an error at either stage cuts the chain short and start-up goes on with
 * adsAllowed still at its default, true. Only a form stage that ends without error sets the flag
 * from the service's own answer, and it does so before the hub is called.
 */
#include "game/ads/ConsentStep.h"

#include "engine/Log.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalVariables.h"
#include "platform/ConsentService.h"

namespace zumbrel {

void ConsentStep::startConsentFlow() {
    ConsentService* consent = GameServices::consent;
    if (!consent) {
        OnConsentInfoUpdated("no consent service");
        return;
    }
    // The answer may come after this component is gone, so the callback asks the Ref again and
    // does nothing on null.
    Ref<ConsentStep> self(this);
    consent->requestInfoUpdate([self](const std::string& error) {
        if (ConsentStep* m = self.get()) m->OnConsentInfoUpdated(error);
    });
}

void ConsentStep::OnConsentInfoUpdated(const std::string& consentError) {
    if (!consentError.empty()) {
        Log::debug("Consent info update error: " + consentError);
        continueStartUp();
        return;
    }
    ConsentService* consent = GameServices::consent;
    Ref<ConsentStep> self(this);
    consent->loadAndShowFormIfRequired([self](const std::string& error) {
        if (ConsentStep* m = self.get()) m->onFormDismissed(error);
    });
}

void ConsentStep::onFormDismissed(const std::string& formError) {
    if (!formError.empty()) {
        Log::debug("Consent form error: " + formError);
        continueStartUp();
        return;
    }
    ConsentService* consent = GameServices::consent;
    adsAllowed = consent && consent->canRequestAds();
    if (!adsAllowed) Log::debug("***Consent: ads may not be requested; starting without the ad module");
    continueStartUp();
}

void ConsentStep::continueStartUp() {
    // The hub's continuation runs once per start, whichever path got here.
    if (continued) return;
    continued = true;
    theHub().afterConsent();
}

} // namespace zumbrel
