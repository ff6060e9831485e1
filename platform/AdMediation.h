#pragma once
// The ad-mediation service the game's ad policy talks to: start-up, consent flags, a banner
// and three full-screen formats (interstitial, rewarded, app-open), each loaded per ad unit and
// shown when ready. Everything the service reports comes back through the callbacks of the
// format, on the main thread.

#include <string>

#include "platform/Signal.h"

namespace zumbrel {

enum class AdFormat { Interstitial, Rewarded, Banner, AppOpen };

// The format text the service reports ("INTER", "REWARDED", "BANNER", "APPOPEN").
const char* adFormatText(AdFormat format);

enum class BannerPosition { BottomCenter, TopCenter };

struct AdInfo {
    std::string adUnitId;
    std::string format;
    std::string network;     // which network served the ad
    double revenueUsd = 0;   // what the impression paid, in US dollars
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    double amount = 0;
};

struct AdCallbacks {
    Signal<const AdInfo&> loaded;
    Signal<const std::string& /*adUnitId*/, const AdError&> loadFailed;
    Signal<const AdInfo&> displayed;
    Signal<const AdInfo&, const AdError&> displayFailed;
    Signal<const AdInfo&> clicked;
    Signal<const AdInfo&> hidden;
    Signal<const AdInfo&, const AdReward&> rewardReceived;  // rewarded only
    Signal<const AdInfo&> revenuePaid;
};

class AdMediation {
public:
    virtual ~AdMediation() = default;

    // Starts the service; every handler of onInitialized() runs once the start completes (again
    // at every initialize, as the game re-initialises after consent changes).
    virtual void initialize(const std::string& sdkKey) = 0;
    virtual bool isInitialized() const = 0;
    virtual Signal<>& onInitialized() = 0;
    virtual AdCallbacks& callbacks(AdFormat format) = 0;
    // The mediation platform's own name, for the revenue event's "ad_platform".
    virtual std::string platformName() const = 0;

    virtual void setHasUserConsent(bool consent) = 0;
    virtual void setDoNotSell(bool doNotSell) = 0;

    virtual void createBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;

    // Full-screen formats.
    virtual void load(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool isReady(AdFormat format, const std::string& adUnitId) const = 0;
    virtual void show(AdFormat format, const std::string& adUnitId) = 0;
    // A full-screen ad (interstitial, rewarded or app-open) is on screen now.
    virtual bool showingFullScreen() const = 0;
};

} // namespace zumbrel
