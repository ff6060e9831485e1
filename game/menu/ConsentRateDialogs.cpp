/*
 * Puts the consent and rating questions on screen and carries out the answers. An answer hides its
 * panel, records the result in PermData and logs an event; a consent answer also runs the ad
 * policy's init. Scripts and scene buttons reach the handlers by name once awake has registered
 * them.
 */
#include "game/menu/ConsentRateDialogs.h"

#include "game/ads/AdPolicy.h"
#include "game/core/GlobalVariables.h"
#include "game/core/HubHelpers.h"
#include "game/core/PermData.h"
#include "game/services/Analytics.h"
#include "platform/BuildSettings.h"
#include "engine/scene/Operations.h"
#include "game/menu/ScreenSteps.h"

namespace zumbrel {

namespace {
using hub_detail::show;
using hub_detail::showing;
using namespace screen_steps;
} // namespace

void ConsentRateDialogs::awake() {
    Operations<ConsentRateDialogs> ops(kOwner, this);
    ops.add("consentShow", &ConsentRateDialogs::consentShow);
    ops.add("consentYes", &ConsentRateDialogs::consentYes);
    ops.add("consentNo", &ConsentRateDialogs::consentNo);
    ops.add("rateUs", &ConsentRateDialogs::rateUs);
    ops.add("closeRateUs", &ConsentRateDialogs::closeRateUs);
}

void ConsentRateDialogs::consentShow() { show(consent, true); }

void ConsentRateDialogs::consentYes() {
    show(consent, false);
    // Consent is stored as 1 for yes and, in consentNo, as 2 for no. Both write it before
    // adPolicy->init(), so the init runs with the new answer in place.
    theHub().permData->setConsent(1);
    theHub().adPolicy->init();
    Analytics::logEventQuietly("consent_yes");
}

void ConsentRateDialogs::consentNo() {
    show(consent, false);
    theHub().permData->setConsent(2);
    theHub().adPolicy->init();
    Analytics::logEventQuietly("consent_no");
}

void ConsentRateDialogs::rateUs() {
    Analytics::logEventQuietly("rateus_clicked");
    show(rateUsPanel, false);
    PermData& p = *theHub().permData;
    p.setRatedUs();
    p.rateUsClicked = true;
    openUrl(buildSettings().storeLink);
}

void ConsentRateDialogs::closeRateUs() {
    Analytics::logEventQuietly("rateus_closed");
    // Closing sets rateUsClicked just as rating does, but does not call setRatedUs(), so the two
    // outcomes stay distinct.
    theHub().permData->rateUsClicked = true;
    show(rateUsPanel, false);
}

} // namespace zumbrel
