/*
 * Counts down to a saved end time and writes what is left into two texts once a second.
 * startCountdown makes sure an end time is saved, timer checks that it parses and starts the
 * routine, and the routine hides both gift areas at zero. countdownCR holds the one running
 * routine and secondsLeft the count it shares with writeLeft.
 */
#include "game/meta/CountdownManager.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "game/core/GlobalVariables.h"
#include "game/meta/ClockText.h"
#include "game/core/HubHelpers.h"
#include "game/core/Managers.h"

namespace zumbrel {

namespace {
using namespace hub_detail;

} // namespace

void CountdownManager::awake() {
    Log::debug(std::string("****NULL?: ") + (mainGiftCountdownText2 ? "False" : "True"));
}

void CountdownManager::startCountdown() {
    stopRoutine(countdownCR);
    try {
        PermData& perm = *theHub().permData;
        const DateTime now = deviceClock().now();
        if (!perm.nextMainGiftTimeExists()) {
            const std::string next = now.addSeconds(kMainGiftSeconds).format();
            perm.saveNextMainGiftTime(next);
            Log::debug("Yeni Tarih isleniyor: " + next);
        }
        timer(now);
    } catch (const std::exception& e) {
        Log::debug(std::string("startCountdown Error: ") + e.what());
    }
}

int CountdownManager::getTotalSecs(DateTime currentTime) const {
    const PermData& perm = *theHub().permData;
    if (!perm.nextMainGiftTime) return 0;
    const std::optional<DateTime> end = DateTime::parse(*perm.nextMainGiftTime);
    if (!end) return 0;
    // Rounded to the nearest second, and negative once the end has passed; timerProcess turns that
    // into 0.
    return static_cast<int>(std::lround(end->secondsSince(currentTime)));
}

void CountdownManager::timer(DateTime currentTime) {
    // timer can be called without startCountdown, so it stops a running routine itself; two would
    // lower secondsLeft twice a second.
    stopRoutine(countdownCR);
    const PermData& perm = *theHub().permData;
    Log::debug("****TIMER STARTED! " + perm.nextMainGiftTime.value_or(""));
    if (!perm.nextMainGiftTime || !DateTime::parse(*perm.nextMainGiftTime)) {
        // A saved time that does not read: no countdown to show.
        Log::debug("main gift: saved time does not parse; the gift areas are hidden");
        secondsLeft = 0;
        show(giftArea, false);
        show(giftArea2, false);
        return;
    }
    countdownCR = startRoutine(timerProcess(currentTime));
}

void CountdownManager::writeLeft() {
    // Hours are not wrapped into days: 90061 seconds reads 25:01:01.
    const int h = secondsLeft / 3600, m = (secondsLeft / 60) % 60, s = secondsLeft % 60;
    currentHour = h;
    const std::string text = twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
    setText(mainGiftCountdownText, text);
    setText(mainGiftCountdownText2, text);
}

Routine CountdownManager::timerProcess(DateTime currentTime) {
    // The clock's time is used once, here; from then on the count follows the one-second waits.
    secondsLeft = getTotalSecs(currentTime);
    Log::debug("***TOTAL SEC:  " + std::to_string(secondsLeft));
    while (true) {
        if (secondsLeft <= 0) {
            secondsLeft = 0;
            show(giftArea, false);
            show(giftArea2, false);
            co_return;
        }
        // Lowered before it is written, so 172800 first shows as 47:59:59. The last step writes
        // 00:00:00 and the areas go a second later.
        secondsLeft -= 1;
        writeLeft();
        co_await WaitForSeconds(1.0f);
    }
}

void CountdownManager::resetCountdownText() {
    // The routine is not stopped here, so a running countdown writes over the dashes at its next
    // step.
    setText(mainGiftCountdownText, "-:-:-");
    setText(mainGiftCountdownText2, "-:-:-");
}

} // namespace zumbrel
