#pragma once
// Puts the local ad network's output on screen over the game: a full-screen ad while one is
// shown (a close button once it may close, a countdown on rewarded ads), the banner strip, and
// the desktop notice of a delivered reminder.

#include "engine/Component.h"

namespace zumbrel {

class AdOverlayView : public Behaviour<AdOverlayView> {
public:
    Ref<GameObject> overlay;       // the full-screen ad
    Ref<GameObject> overlayTitle;
    Ref<GameObject> overlayCountdown;
    Ref<GameObject> closeButton;
    Ref<GameObject> banner;
    Ref<GameObject> notice;        // a reminder's toast
    Ref<GameObject> noticeTitle;
    Ref<GameObject> noticeText;

    void awake() override;
    void update() override;
    void closeAd();
    void clickAd();
};

} // namespace zumbrel
