/*
 * Runs the wait for the main gift and pays it out. startCountdown() makes sure an end time is
 * saved, timer() checks that it reads, and timerProcess() ticks down to setReady(true), which
 * opens the box for claimMainGift(). A claim saves a new end time and starts the round again. The
 * clock is read just at the start of a countdown; from there secondsLeft is counted down by
 * itself.
 */
#include "game/meta/CountdownManager.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/scene/Operations.h"
#include "engine/ui/Button.h"
#include "game/core/GameServices.h"
#include "game/core/RemoteDataManager.h"
#include "game/services/Analytics.h"
#include "platform/Store.h"
#include "game/core/GlobalVariables.h"
#include "game/meta/ClockText.h"
#include "game/core/HubHelpers.h"
#include "game/core/PermData.h"
#include "game/gameplay/GoldManager.h"
#include "game/services/SoundManager.h"

namespace zumbrel {

namespace {
using namespace hub_detail;

} // namespace

void CountdownManager::awake() {
    Operations<CountdownManager> ops("CountdownManager", this);
    ops.add("claimMainGift", &CountdownManager::claimMainGift);
    // The driver's way to read the saved time again after moving the device clock.
    ops.add("startCountdown", &CountdownManager::startCountdown);
    Log::debug(std::string("****NULL?: ") + (mainGiftCountdownText2 ? "False" : "True"));
}

void CountdownManager::startCountdown() {
    stopRoutine(countdownCR);
    // Closed before anything can throw, so an error below leaves the box locked.
    setReady(false);
    try {
        PermData& perm = *theHub().permData;
        // One reading serves both the new end time and the count, so a fresh wait starts at its
        // full length.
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

// Negative when the end has passed, and 0 when no time can be read. timer() sorts out the
// unreadable case beforehand, so to timerProcess() a value of 0 or less means the gift is due.
int CountdownManager::getTotalSecs(DateTime currentTime) const {
    const PermData& perm = *theHub().permData;
    if (!perm.nextMainGiftTime) return 0;
    const std::optional<DateTime> end = DateTime::parse(*perm.nextMainGiftTime);
    if (!end) return 0;
    return static_cast<int>(std::lround(end->secondsSince(currentTime)));
}

void CountdownManager::timer(DateTime currentTime) {
    stopRoutine(countdownCR);
    const PermData& perm = *theHub().permData;
    Log::debug("****TIMER STARTED! " + perm.nextMainGiftTime.value_or(""));
    if (!perm.nextMainGiftTime || !DateTime::parse(*perm.nextMainGiftTime)) {
        // A saved time that does not read: no countdown to show.
        Log::debug("main gift: saved time does not parse; the gift areas are hidden");
        secondsLeft = 0;
        setReady(false);
        show(giftArea, false);
        show(giftArea2, false);
        return;
    }
    countdownCR = startRoutine(timerProcess(currentTime));
}

void CountdownManager::writeLeft() {
    // 3725 seconds gives 1, 62 % 60 = 2 and 5, shown as "01:02:05". Hours are not wrapped at 24,
    // so a wait of two days reads correctly.
    const int h = secondsLeft / 3600, m = (secondsLeft / 60) % 60, s = secondsLeft % 60;
    currentHour = h;
    const std::string text = twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
    setText(mainGiftCountdownText, text);
    setText(mainGiftCountdownText2, text);
}

Routine CountdownManager::timerProcess(DateTime currentTime) {
    secondsLeft = getTotalSecs(currentTime);
    Log::debug("***TOTAL SEC:  " + std::to_string(secondsLeft));
    while (true) {
        if (secondsLeft <= 0) {
            // The wait is over: the box stays and opens to a tap.
            secondsLeft = 0;
            setReady(true);
            co_return;
        }
        // Taken off before writing: 3 seconds left shows 02, 01 and 00 for a second each, then the
        // box opens.
        secondsLeft -= 1;
        writeLeft();
        co_await WaitForSeconds(1.0f);
    }
}

void CountdownManager::setReady(bool ready) {
    giftReady = ready;
    // Only a ready box takes the finger; before that a tap goes to whatever lies under it.
    for (const Ref<GameObject>* area : {&giftArea, &giftArea2}) {
        if (GameObject* a = area->get()) {
            if (auto* b = a->getComponent<Button>()) b->interactable = ready;
            if (ready) a->setActive(true);
        }
    }
    if (ready) {
        setText(mainGiftCountdownText, "OPEN!");
        setText(mainGiftCountdownText2, "OPEN!");
    }
}

void CountdownManager::claimMainGift() {
    if (!giftReady) return;
    GlobalVariables& hub = theHub();
    const int gold = RemoteDataManager::getData("maingiftgold");
    // Locks the box before paying, so a second tap stops at the test above.
    setReady(false);
    StoreBatch claim(GameServices::store);  // the gold and the next gift's time, or neither
    hub.soundManager->playReward();
    hub.goldManager->increaseGold(gold);
    hub.showGoldEffect();
    Analytics::logEventQuietly("main_gift_claimed");
    Log::debug("main gift: paid " + std::to_string(gold) + " gold");
    // The next 48 hours count from the tap.
    hub.permData->saveNextMainGiftTime(deviceClock().now().addSeconds(kMainGiftSeconds).format());
    // Needs the new time saved first. startCountdown() keeps a time that exists, and the old one,
    // already past, would open the box again at once.
    startCountdown();
}

// Changes the texts alone; a running countdown writes over them at its next tick.
void CountdownManager::resetCountdownText() {
    setText(mainGiftCountdownText, "-:-:-");
    setText(mainGiftCountdownText2, "-:-:-");
}

} // namespace zumbrel
