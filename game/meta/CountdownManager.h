#pragma once
// The main gift's countdown: 48 hours from the first start, shown in the menu's two gift areas.
// When it runs out the box opens to a tap: it pays the remote "maingiftgold" in gold and the
// next 48 hours begin.

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace zumbrel {

class CountdownManager : public Behaviour<CountdownManager> {
public:
    Ref<GameObject> mainGiftCountdownText;
    Ref<GameObject> mainGiftCountdownText2;
    RoutineHandle countdownCR;
    int currentHour = 0;
    Ref<GameObject> giftArea, giftArea2;
    // Seconds left, for the driver (0 once run out or when none could be read).
    int secondsLeft = 0;
    // The countdown has run out and the box waits for its tap.
    bool giftReady = false;

    static constexpr int kMainGiftSeconds = 172800;

    void awake() override;
    void startCountdown();
    // The box's tap: pays the gift once it is ready, then counts the next 48 hours.
    void claimMainGift();
    void timer(DateTime currentTime);
    void resetCountdownText();
    int getTotalSecs(DateTime currentTime) const;

private:
    Routine timerProcess(DateTime currentTime);
    void writeLeft();
    void setReady(bool ready);
};

} // namespace zumbrel
