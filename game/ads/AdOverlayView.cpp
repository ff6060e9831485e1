/*
 * Copies the state of the ad service and the notification service into scene objects on every
 * update and keeps none of its own. The two buttons' operations are registered by name in awake
 * and only pass the request to the service, so the overlay changes when a later update reads the
 * new state.
 */
#include "game/ads/AdOverlayView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/Operations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameServices.h"
#include "game/core/HubHelpers.h"
#include "platform/LocalAdNetwork.h"
#include "platform/LocalNotifications.h"
#include "platform/PlatformServices.h"

namespace zumbrel {

using namespace hub_detail;

void AdOverlayView::awake() {
    Operations<AdOverlayView> ops("AdOverlayView", this);
    ops.add("closeAd", &AdOverlayView::closeAd);
    ops.add("clickAd", &AdOverlayView::clickAd);
}

void AdOverlayView::update() {
    PlatformServices* p = GameServices::platform;
    if (!p || !p->ads) return;
    const auto& ad = p->ads->overlay();
    show(overlay, ad.has_value());
    if (ad) {
        setText(overlayTitle, ad->caption());
        setText(overlayLine, houseLine(ad->impression));
        // Rounds up, so 4.2 seconds left reads as 5 and the countdown never shows 0 while time
        // remains.
        const auto whole = [](double s) { return std::to_string(static_cast<int>(std::ceil(s))); };
        if (ad->format == AdFormat::Rewarded) {
            const double left = ad->secondsLeft();
            setText(overlayCountdown, left > 0 ? "Reward in " + whole(left) : std::string("Reward earned!"));
        } else {
            const double wait = ad->secondsUntilClosable();
            setText(overlayCountdown, wait > 0 ? "Close in " + whole(wait) : std::string());
        }
        show(closeButton, ad->closable());
    }
    show(banner, p->ads->bannerVisible());
    if (p->notifications) {
        NotificationNotice& n = p->notifications->notice();
        show(notice, n.shown());
        if (n.shown()) {
            setText(noticeTitle, n.title());
            setText(noticeText, n.text());
        }
    }
}

std::string AdOverlayView::houseLine(int impression) const {
    if (houseLines.empty()) return {};
    const size_t n = houseLines.size();
    // Impressions count from 1 and wrap round: with three lines, impression 4 gives index 3 % 3 =
    // 0, the first line again. Zero or less also gives the first line.
    return houseLines[static_cast<size_t>(std::max(impression - 1, 0)) % n];
}

void AdOverlayView::closeAd() {
    if (PlatformServices* p = GameServices::platform; p && p->ads) p->ads->closeOverlay();
}

void AdOverlayView::clickAd() {
    if (PlatformServices* p = GameServices::platform; p && p->ads) p->ads->clickOverlay();
}

} // namespace zumbrel
