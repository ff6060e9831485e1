#pragma once
// Puts the local ad network's output on screen over the game: a full-screen ad while one is
// shown (a close button once it may close, a countdown on rewarded ads), the banner strip, and
// the desktop notice of a delivered reminder. The full-screen creative is a house ad whose line
// changes with every impression.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace zumbrel {

class AdOverlayView : public Behaviour<AdOverlayView> {
public:
    Ref<GameObject> overlay;       // the full-screen ad
    Ref<GameObject> overlayTitle;  // the format's label ("Ad", "Rewarded ad")
    Ref<GameObject> overlayLine;   // the house ad's line
    Ref<GameObject> overlayCountdown;
    Ref<GameObject> closeButton;
    Ref<GameObject> banner;
    Ref<GameObject> notice;        // a reminder's toast
    Ref<GameObject> noticeTitle;
    Ref<GameObject> noticeText;
    std::vector<std::string> houseLines;  // shown in turn, one per impression

    // The line of the n-th impression (1 = first); empty when there are none.
    std::string houseLine(int impression) const;

    void awake() override;
    void update() override;
    void closeAd();
    void clickAd();
};

} // namespace zumbrel
