#pragma once
// What a full-screen ad shows while it is up: the app layer draws it over the game and wires
// its close button to LocalAdNetwork::closeOverlay(). Interstitials and app-open ads can be
// closed after kClosableAfter seconds; a rewarded ad counts down kRewardAfter seconds, pays its
// reward, and can be closed at any time (closing early forfeits the reward).

#include <algorithm>
#include <string>

#include "platform/AdMediation.h"

namespace zumbrel {

struct AdOverlay {
    static constexpr double kClosableAfter = 2.0;
    static constexpr double kRewardAfter = 5.0;

    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    double secondsShown = 0;  // real time
    bool rewardGranted = false;
    int impression = 0;       // 1 for the network's first full-screen ad, then counting; views rotate creatives by it

    bool closable() const { return format == AdFormat::Rewarded || secondsShown >= kClosableAfter; }
    // The countdown a rewarded ad shows; 0 for the other formats and once the reward is paid.
    double secondsLeft() const {
        return format == AdFormat::Rewarded ? std::max(0.0, kRewardAfter - secondsShown) : 0.0;
    }
    // Seconds until it may close; 0 once it may.
    double secondsUntilClosable() const { return closable() ? 0.0 : kClosableAfter - secondsShown; }
    // The label over the creative. Neutral on purpose: an app-open ad also shows at the very
    // first start, where anything like a greeting for a returning player would be wrong.
    std::string caption() const { return format == AdFormat::Rewarded ? "Rewarded ad" : "Ad"; }
};

} // namespace zumbrel
