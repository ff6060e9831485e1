#pragma once
// The ad policy: starts the ad-mediation service after consent, keeps one interstitial, one
// rewarded ad and the banner loaded (retrying failed loads with doubling delays), decides when
// an offered interstitial may really show, reports ad revenue, and takes rewarded-ad requests.
// A rewarded request carries its placement (named in the logs) and what to do when the player
// earns the reward: the policy pays by calling it and knows nothing of the feature behind it.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "game/core/RewardedPlacement.h"

namespace zumbrel {

class AdMediation;
struct AdInfo;
struct AdReward;

class AdPolicy : public Behaviour<AdPolicy> {
public:
    int retryAttempt = 0;
    int retryAttemptRewarded = 0;
    // The last request's placement: every request replaces it, shown or not, and a reward that
    // lands pays the last request's closure.
    RewardedPlacement currentPlacement = RewardedPlacement::none;
    // What every rewarded ad's close does first, earned or not (the menu plugs in the retry
    // panel's replay); may be empty.
    std::function<void()> onRewardedClosed;
    int initCalls = 0;

    void onDestroy() override;

    void init();
    void initAds();
    void startAds();
    void RequestBanner();
    void InitializeBannerAds();
    void showBanner();
    void hideBanner();

    void InitializeInterstitialAds();
    void requestInterstitial();
    void requestInterstitialCore();
    void requestInterstitialWithCheck();
    void LoadInterstitial();
    void showInterstitial();
    // Whether a full-screen ad (interstitial or app-open) may come up now: never while this
    // run's first-launch tutorial has not finished (a new player meets the game first), and
    // never over another full-screen ad.
    static bool fullScreenAdAllowed();
    bool showInterstitialWithCheck();
    void showMenuAd();
    void showInterstitialWithCheckWithDelay();
    bool isInterstitialReady() const;

    void InitializeRewardedAds();
    void requestRewardedCore();
    void LoadRewardedAd();
    bool isRewardedReady() const;
    // Shows a rewarded ad when one is loaded (otherwise only asks for a load). `onEarned` runs
    // once the player has earned the reward, inside one all-or-nothing save batch; an ad closed
    // before that pays nothing and runs `onClosedUnpaid` instead (for a panel that blocked its
    // buttons for the ad). Either may be empty.
    void showRewarded(RewardedPlacement placement, std::function<void()> onEarned,
                      std::function<void()> onClosedUnpaid = {});
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward, const AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);

    void increaseInterstitial();
    int getIntComp() const;
    void increaseRewardedComp();
    int getRewardedComp() const;
    void resetPermanent();

    // Seconds since the last interstitial, or since the start of yesterday when none is known.
    double secondsSinceInterstitial() const;
    // 2, 4, 8, 16, 32, then 64 seconds for the n-th failure in a row.
    static double retryDelay(int attempt);

    RoutineHandle WaitAndDo(float time, std::function<void()> call) { return waitAndDo(time, std::move(call)); }

private:
    AdMediation* ads() const;
    std::string unit(const char* format) const;
    void registerRevenue();
    void onRevenue(const AdInfo& info);
    // Pays the last request: its closure inside one save batch.
    void payReward();
    Routine delayedRealTime(float seconds, std::function<void()> call);
    bool startupHandlerAdded_ = false;
    bool rewardEarned_ = false;
    std::function<void()> onEarned_;
    std::function<void()> onClosedUnpaid_;
};

} // namespace zumbrel
