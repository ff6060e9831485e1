/*
 * Counts an empty tank down to its refill. startCountdown takes the saved refill time, or sets and
 * saves a new one with its notification, and starts the timer routine with the server's present
 * time. The timer works out the seconds left once, ticks them down on screen, then clears the
 * saved time and refills. countdownCR holds the running routine, so that a new start or stopAction
 * can end it.
 */
#include "game/menu/FuelRecoverManager.h"

#include <cmath>
#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalVariables.h"
#include "game/services/LocalNotificationManager.h"
#include "game/core/PermData.h"
#include "game/core/RemoteDataManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/online/NetworkManager.h"

namespace zumbrel {

namespace {
std::string twoDigits(long long v) { return (v < 10 ? "0" : "") + std::to_string(v); }
} // namespace

// 3725 seconds give "01:02:05" and 360000 give "100:00:00"; a negative count is shown as zero.
std::string FuelRecoverManager::formatCountdown(long long seconds) {
    if (seconds < 0) seconds = 0;
    return twoDigits(seconds / 3600) + ":" + twoDigits((seconds / 60) % 60) + ":" + twoDigits(seconds % 60);
}

void FuelRecoverManager::setText(const std::string& text) {
    if (GameObject* o = countDownText.get())
        if (auto* t = o->getComponent<Text>()) t->setText(text);
}

void FuelRecoverManager::resetCountdownText() { setText("-:-:-"); }

void FuelRecoverManager::startCountdown() {
    try {
        // Ends a countdown already running, so repeated calls never leave two timers writing to
        // the same text.
        stopAction();
        GlobalVariables& hub = theHub();
        NetworkManager& net = *hub.networkManager;
        const bool dateOk = net.dateOk;
        Log::debug(std::string("***********CD STARTED ") + (dateOk ? "True" : "False"));
        if (hub.upgradeManager->currentFuel > 0 || !dateOk) {
            Log::debug("***********CD NOT STARTED ");
            return;
        }
        Log::debug("***********CD DATE OK");
        const DateTime now = net.serverNow();
        PermData& perm = *hub.permData;
        // A saved time is kept, so starting again does not push the refill back. With a wait of
        // 3600 s set at 12:00:00, a start at 12:20:00 has 2400 s left.
        if (!perm.nextFuelRecoverTimeExists()) {
            const DateTime next = now.addSeconds(RemoteDataManager::getData("recoverfueltime"));
            const std::string text = next.format();
            Log::debug("Yeni Tarih isleniyor: " + text);
            perm.saveNextFuelRecoverTime(text);
            hub.localNotificationManager->setNotif(next, now);
        }
        countdownCR = startRoutine(timer(now));
    } catch (const std::exception& e) {
        Log::debug(std::string("startCountdown Error: ") + e.what());
    }
}

void FuelRecoverManager::stopAction() {
    Log::debug("FUel Recover STOPPED!");
    stopRoutine(countdownCR);  // stopping a routine that is not running is harmless
}

Routine FuelRecoverManager::timer(DateTime currentTime) {
    GlobalVariables& hub = theHub();
    PermData& perm = *hub.permData;
    const std::string saved = perm.nextFuelRecoverTime ? *perm.nextFuelRecoverTime : "";
    Log::debug("****TIMER STARTED! " + saved);
    const std::optional<DateTime> next = DateTime::parse(saved);
    // With no saved time, or one that does not parse, the routine ends without refilling.
    if (!perm.nextFuelRecoverTimeExists() || !next) {
        co_return;
    }
    double span = next->secondsSince(currentTime);
    // Half seconds round to the even neighbour: 89.5 and 90.5 both become 90. A refill time
    // already past gives zero or less, so the loop is skipped and the refill comes at once.
    long long seconds = std::isfinite(span) ? static_cast<long long>(roundHalfEven(span)) : 0;
    Log::debug("***TOTAL SEC:  " + std::to_string(seconds));
    auto fuel = [] {
        GlobalVariables& h = theHub();
        return h.upgradeManager->currentFuel;
    };
    while (seconds > 0 && fuel() <= 0) {
        // The count drops before it is shown: with 10 s left the text starts at 00:00:09, and
        // 00:00:00 stands for a second before the refill.
        seconds -= 1;
        currentHour = static_cast<int>(seconds / 3600);
        setText(formatCountdown(seconds));
        co_await WaitForSeconds(1.0f);
    }
    Log::debug("RESET NEXT FUEL RECOVER TIME");
    // The refill below refreshes the fuel, which stops "the running countdown": that must not
    // be this very routine.
    countdownCR = RoutineHandle{};
    // Cleared before the refill, since a past time left in place would be taken up by the next
    // startCountdown and fill the tank without a wait.
    theHub().permData->resetNextFuelRecoverTime();
    theHub().upgradeManager->fillFuelByRecover();
    waitAndInit();
}

void FuelRecoverManager::waitAndInit() {
    waitAndDo(0.5f, [] {
        theHub().upgradeManager->init();
    });
}

} // namespace zumbrel
