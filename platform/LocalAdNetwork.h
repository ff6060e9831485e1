#pragma once
// The desktop's own ad network. Loads complete after a short delay of real time (advanced by
// tick()) and fill with the configured rate from a seeded random source, so a run repeats
// exactly: a rate of 1 always fills, 0 never does. A shown ad is an AdOverlay that the app
// draws; the banner is a strip whose state bannerVisible() reports. What they show are house
// ads, the game's own, so every impression pays a small fixed revenue from our "house" network.
//
// Driver hooks: setFill(bool) for `ads fill|nofill`, closeShown() and completeShown() for
// `ads close|reward`.

#include <map>
#include <memory>
#include <optional>
#include <random>

#include "platform/AdMediation.h"
#include "platform/AdOverlay.h"

namespace zumbrel {

class LocalAdNetwork : public AdMediation {
public:
    static constexpr const char* kPlatformName = "zumbrel-local";
    static constexpr const char* kNetworkName = "house";
    static constexpr int kNoFillCode = 204;

    LocalAdNetwork(double fillRate, uint64_t seed, double loadDelaySeconds = 1.0);

    void initialize(const std::string& sdkKey) override;
    bool isInitialized() const override { return initialized_; }
    Signal<>& onInitialized() override { return onInitialized_; }
    AdCallbacks& callbacks(AdFormat format) override;
    std::string platformName() const override { return kPlatformName; }

    void setHasUserConsent(bool consent) override { consent_ = consent; }
    void setDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }
    std::optional<bool> hasUserConsent() const { return consent_; }
    std::optional<bool> doNotSell() const { return doNotSell_; }

    void createBanner(const std::string& adUnitId, BannerPosition position) override;
    void showBanner() override;
    void hideBanner() override;
    bool bannerVisible() const { return banner_ && banner_->shown && banner_->state == State::Ready; }
    bool bannerLoaded() const { return banner_ && banner_->state == State::Ready; }
    std::optional<BannerPosition> bannerPosition() const;

    void load(AdFormat format, const std::string& adUnitId) override;
    bool isReady(AdFormat format, const std::string& adUnitId) const override;
    void show(AdFormat format, const std::string& adUnitId) override;
    bool showingFullScreen() const override { return overlay_.has_value(); }

    // Real seconds since the last frame: finishes loads and runs the overlay's clock.
    void tick(double realSeconds);

    // The ad on screen, if any.
    const std::optional<AdOverlay>& overlay() const { return overlay_; }
    // The overlay's close button: closes when closable; false when it is not yet.
    bool closeOverlay();
    void clickOverlay();
    void clickBanner();

    void setFillRate(double rate) { fillRate_ = rate; }
    void setFill(bool fill) { fillRate_ = fill ? 1.0 : 0.0; }
    double fillRate() const { return fillRate_; }
    // Closes the ad on screen whatever its clock says (no reward). False when none is shown.
    bool closeShown();
    // Pays a rewarded ad's reward if it has not been paid, then closes; other formats just close.
    bool completeShown();

private:
    enum class State { Empty, Loading, Ready };
    struct Slot {
        State state = State::Empty;
        double waited = 0;
    };
    struct Banner {
        std::string adUnitId;
        BannerPosition position = BannerPosition::BottomCenter;
        State state = State::Empty;
        double waited = 0;
        bool shown = false;
        bool paid = false;
    };

    AdInfo info(AdFormat format, const std::string& adUnitId) const;
    static double revenueOf(AdFormat format);
    // Decides a finished load: fills, or reports why not.
    std::optional<AdError> finishLoad(const std::string& adUnitId);
    void payBannerIfShown();
    void grantReward();
    void hideOverlay();

    double fillRate_;
    double loadDelay_;
    std::mt19937_64 random_;
    bool initialized_ = false;
    std::optional<bool> consent_;
    std::optional<bool> doNotSell_;
    Signal<> onInitialized_;
    std::map<AdFormat, AdCallbacks> callbacks_;
    std::map<std::pair<AdFormat, std::string>, Slot> slots_;
    std::optional<Banner> banner_;
    std::optional<AdOverlay> overlay_;
    int impressions_ = 0;  // full-screen ads shown so far
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace zumbrel
