/*
 * Simulates ad loading, display, rewards and revenue on a clock that moves only through tick(). A
 * load request marks a slot or the banner as loading; tick() later settles it as ready or failed
 * and tells the format's callbacks. Showing a ready ad empties its slot and fills the single
 * overlay, which then blocks other full-screen ads until it is closed. State is changed before
 * each callback is emitted, because handlers may call straight back into load, show or close.
 */
#include "platform/LocalAdNetwork.h"

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"

namespace zumbrel {

const char* adFormatText(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::Banner: return "BANNER";
    case AdFormat::AppOpen: return "APPOPEN";
    }
    return "UNKNOWN";
}

LocalAdNetwork::LocalAdNetwork(double fillRate, uint64_t seed, double loadDelaySeconds)
    : fillRate_(fillRate), loadDelay_(loadDelaySeconds), random_(seed) {}

void LocalAdNetwork::initialize(const std::string& sdkKey) {
    // Our own network authenticates nothing, so any key (even none) starts it; the key itself is
    // never logged.
    Log::debug(std::string("Ads: starting the local ad network") + (sdkKey.empty() ? " without an SDK key" : ""));
    // Initialization finishes when the queue runs, not inside this call, so handlers can still be
    // connected afterwards. The weak pointer expires with this object, which keeps a late task
    // from touching a destroyed network.
    MainThreadQueue::post([this, alive = std::weak_ptr<int>(alive_)] {
        if (alive.expired()) return;
        initialized_ = true;
        onInitialized_.emit();
    });
}

// The first request for a format creates its callback set. Map nodes do not move, so the returned
// reference stays valid as other formats are added.
AdCallbacks& LocalAdNetwork::callbacks(AdFormat format) { return callbacks_[format]; }

AdInfo LocalAdNetwork::info(AdFormat format, const std::string& adUnitId) const {
    return AdInfo{adUnitId, adFormatText(format), kNetworkName, revenueOf(format)};
}

double LocalAdNetwork::revenueOf(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial: return 0.012;
    case AdFormat::Rewarded: return 0.025;
    case AdFormat::Banner: return 0.0008;
    case AdFormat::AppOpen: return 0.01;
    }
    return 0;
}

std::optional<AdError> LocalAdNetwork::finishLoad(const std::string& adUnitId) {
    // These two failures return before the draw and so use up no random number.
    if (!initialized_) return AdError{-1, "the ad network is not initialized"};
    if (adUnitId.empty()) return AdError{-2, "no ad unit id"};
    // Draw on every finished load, filled or not, so a run's sequence of outcomes depends only
    // on the seed and the order of loads.
    const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    // The draw lies in [0, 1), so a rate of 1 always fills and 0 never does. At 0.3, a draw of
    // 0.25 fills and 0.3 does not.
    if (draw < fillRate_) return std::nullopt;
    return AdError{kNoFillCode, "no fill"};
}

void LocalAdNetwork::createBanner(const std::string& adUnitId, BannerPosition position) {
    Banner banner;
    banner.adUnitId = adUnitId;
    banner.position = position;
    banner.state = State::Loading;
    // A replacement banner inherits visibility, so a reload does not hide a strip the game had
    // asked to show. Its wait and paid flag start afresh, letting the new ad earn its own revenue.
    banner.shown = banner_ ? banner_->shown : false;
    banner_ = banner;
}

void LocalAdNetwork::showBanner() {
    // Showing before a banner was created is not remembered; the call has no effect.
    if (!banner_) return;
    banner_->shown = true;
    payBannerIfShown();
}

void LocalAdNetwork::hideBanner() {
    if (banner_) banner_->shown = false;
}

std::optional<BannerPosition> LocalAdNetwork::bannerPosition() const {
    if (!banner_) return std::nullopt;
    return banner_->position;
}

void LocalAdNetwork::payBannerIfShown() {
    // Revenue needs both a finished load and a show request, which can come in either order, so
    // showBanner() and tick() both call this. The paid flag keeps hiding and showing again from
    // paying twice.
    if (!bannerVisible() || banner_->paid) return;
    banner_->paid = true;
    callbacks(AdFormat::Banner).revenuePaid.emit(info(AdFormat::Banner, banner_->adUnitId));
}

void LocalAdNetwork::clickBanner() {
    if (bannerVisible()) callbacks(AdFormat::Banner).clicked.emit(info(AdFormat::Banner, banner_->adUnitId));
}

void LocalAdNetwork::load(AdFormat format, const std::string& adUnitId) {
    if (format == AdFormat::Banner) {
        // Reloading keeps the current position. Unlike the slots below, a banner already loading
        // or ready is replaced and waits again from zero.
        createBanner(adUnitId, banner_ ? banner_->position : BannerPosition::BottomCenter);
        return;
    }
    Slot& slot = slots_[{format, adUnitId}];
    if (slot.state != State::Empty) return;  // one load at a time, one ad kept per unit
    slot.state = State::Loading;
    slot.waited = 0;
}

bool LocalAdNetwork::isReady(AdFormat format, const std::string& adUnitId) const {
    auto it = slots_.find({format, adUnitId});
    return it != slots_.end() && it->second.state == State::Ready;
}

void LocalAdNetwork::show(AdFormat format, const std::string& adUnitId) {
    AdCallbacks& cb = callbacks(format);
    if (overlay_) {
        cb.displayFailed.emit(info(format, adUnitId), AdError{-3, "another ad is on screen"});
        return;
    }
    if (format == AdFormat::Banner || !isReady(format, adUnitId)) {
        cb.displayFailed.emit(info(format, adUnitId), AdError{-4, "no ad is ready"});
        return;
    }
    // The slot is emptied before the callbacks, so a displayed handler can already request the
    // next ad for this unit.
    slots_[{format, adUnitId}].state = State::Empty;
    // The counter is incremented first, so the first overlay gets impression number 1.
    overlay_ = AdOverlay{format, adUnitId, 0, false, ++impressions_};
    const AdInfo shown = info(format, adUnitId);
    cb.displayed.emit(shown);
    cb.revenuePaid.emit(shown);
}

void LocalAdNetwork::tick(double realSeconds) {
    // Handlers may call load() during this loop; inserting into a std::map leaves its iterators
    // and references valid.
    for (auto& [key, slot] : slots_) {
        if (slot.state != State::Loading) continue;
        slot.waited += realSeconds;
        // With a delay of 1.0 and ticks of 0.4, the waits are 0.4, 0.8 and 1.2, so the load
        // finishes on the third tick.
        if (slot.waited < loadDelay_) continue;
        const auto [format, unit] = key;
        if (auto error = finishLoad(unit)) {
            slot.state = State::Empty;
            callbacks(format).loadFailed.emit(unit, *error);
        } else {
            slot.state = State::Ready;
            callbacks(format).loaded.emit(info(format, unit));
        }
    }
    if (banner_ && banner_->state == State::Loading) {
        banner_->waited += realSeconds;
        if (banner_->waited >= loadDelay_) {
            // Copied because a handler can replace banner_ while the callback still uses the unit
            // id.
            const std::string unit = banner_->adUnitId;
            if (auto error = finishLoad(unit)) {
                banner_->state = State::Empty;
                callbacks(AdFormat::Banner).loadFailed.emit(unit, *error);
            } else {
                banner_->state = State::Ready;
                callbacks(AdFormat::Banner).loaded.emit(info(AdFormat::Banner, unit));
                payBannerIfShown();
            }
        }
    }
    if (overlay_) {
        overlay_->secondsShown += realSeconds;
        // This holds on every tick past the threshold; grantReward() pays only on the first.
        if (overlay_->format == AdFormat::Rewarded && overlay_->secondsShown >= AdOverlay::kRewardAfter)
            grantReward();
    }
}

void LocalAdNetwork::grantReward() {
    if (!overlay_ || overlay_->format != AdFormat::Rewarded || overlay_->rewardGranted) return;
    // Set before emitting, so a handler that calls completeShown() cannot trigger a second reward.
    overlay_->rewardGranted = true;
    callbacks(AdFormat::Rewarded).rewardReceived.emit(info(AdFormat::Rewarded, overlay_->adUnitId),
                                                      AdReward{"reward", 1});
}

void LocalAdNetwork::hideOverlay() {
    // Callers must have checked that an overlay exists. The copy keeps the format and unit
    // available after the reset.
    const AdOverlay closed = *overlay_;
    overlay_.reset();  // before the callback: hidden handlers load and show the next ad
    callbacks(closed.format).hidden.emit(info(closed.format, closed.adUnitId));
}

bool LocalAdNetwork::closeOverlay() {
    if (!overlay_ || !overlay_->closable()) return false;
    hideOverlay();
    return true;
}

void LocalAdNetwork::clickOverlay() {
    if (overlay_) callbacks(overlay_->format).clicked.emit(info(overlay_->format, overlay_->adUnitId));
}

bool LocalAdNetwork::closeShown() {
    if (!overlay_) return false;
    hideOverlay();
    return true;
}

bool LocalAdNetwork::completeShown() {
    if (!overlay_) return false;
    grantReward();
    if (overlay_) hideOverlay();  // a reward handler may have closed it already
    return true;
}

} // namespace zumbrel
