#pragma once
// The main gift's countdown: 48 hours from the first start, shown in the menu's two gift areas,
// which go once it runs out. The end time is saved once and never moved.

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

    static constexpr int kMainGiftSeconds = 172800;

    void awake() override;
    void startCountdown();
    void timer(DateTime currentTime);
    void resetCountdownText();
    int getTotalSecs(DateTime currentTime) const;

private:
    Routine timerProcess(DateTime currentTime);
    void writeLeft();
};

} // namespace zumbrel
