#pragma once
// The ad policy: starts the ad-mediation service after consent, keeps one interstitial, one
// rewarded ad and the banner loaded (retrying failed loads with doubling delays), decides when
// an offered interstitial may really show, reports ad revenue, and takes rewarded-ad requests.

#include <functional>
#include <string>

#include "engine/Component.h"
#include "game/rewards/RewardTypes.h"

namespace zumbrel {

class AdMediation;
struct AdInfo;
struct AdReward;

class AdPolicy : public Behaviour<AdPolicy> {
public:
    int retryAttempt = 0;
    int retryAttemptRewarded = 0;
    int currentRequest = 0;
    int spinReward = 0;
    std::function<void()> fuelGameAfterAdProcess;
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
    void showRewarded(int reward);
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
    // The reward's effect by request type; the effects of features still to come log their call.
    void dispatchReward(int type);
    Routine delayedRealTime(float seconds, std::function<void()> call);
    // The rewarded ad on screen was watched to its reward; a close without it leaves the panel
    // that asked for the ad usable again.
    void leavePanelsAfterUnpaidAd();
    bool startupHandlerAdded_ = false;
    bool rewardEarned_ = false;
};

} // namespace zumbrel
