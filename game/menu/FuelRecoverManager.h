#pragma once
// The timed refill of an empty tank. The refill time is set once against the score server's
// clock and saved; the countdown then ticks in game time, and a restart resumes from the saved
// time. Without a known server date nothing starts: the tank stays empty until another source
// fills it.

#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"

namespace zumbrel {

class FuelRecoverManager : public Behaviour<FuelRecoverManager> {
public:
    Ref<GameObject> countDownText;
    RoutineHandle countdownCR;
    int currentHour = 0;

    void startCountdown();
    void stopAction();
    Routine timer(DateTime currentTime);
    void waitAndInit();
    void resetCountdownText();

    // "HH:MM:SS", each part at least two digits (hours may run past 99).
    static std::string formatCountdown(long long seconds);

private:
    void setText(const std::string& text);
};

} // namespace zumbrel
