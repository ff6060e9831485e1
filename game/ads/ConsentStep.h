#pragma once
// The consent step at start-up: update the consent information, show the form when the region
// needs one, then hand control back to the hub (afterConsent) exactly once.
//
// One case is ours to settle: the form closes without error but ads may still not be
// requested. The start-up must not stall on its loading screen, so it goes on, with the ad
// module left unstarted (adsAllowed false).

#include <string>

#include "engine/Component.h"

namespace zumbrel {

class ConsentStep : public Behaviour<ConsentStep> {
public:
    // False when the player's choice rules out ad requests; the hub then skips the ad module.
    bool adsAllowed = true;
    bool continued = false;

    void startConsentFlow();
    void OnConsentInfoUpdated(const std::string& consentError);
    void onFormDismissed(const std::string& formError);

private:
    void continueStartUp();
};

} // namespace zumbrel
