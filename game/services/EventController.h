#pragma once
// Attribution events (some of them once per installation), the counted ad events, the launch
// event and the play-time events. Every send is guarded: a failing service costs a log line.

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace zumbrel {

class RemoteValues;

class EventController : public Behaviour<EventController> {
public:
    // The play-time events (timeevent), then the launch event.
    void applyRemote(const RemoteValues& values);

    // The persisted mark of a once-only event is this prefix followed by the event's token;
    // its presence, whatever its value, blocks the event.
    static constexpr const char* kOnceKeyPrefix = "ADJUSTEVENT_";
    // The play-time marks, in seconds of real time since the routine started.
    static constexpr int kTimeMarks[] = {240, 300, 360, 420, 480, 540, 600, 720, 900, 1200};
    static constexpr int kTimerEnd = 1210;

    // The level-reached token every time; the milestone tokens of 5, 10, 20, 50 and 100 once.
    void trackLevel(int level);
    void trackTutorialCompleted();
    void trackAllEggsCollected();
    void trackInterstitialCompleted();
    void trackRewardedCompleted();

    // "app_start_" + the launch counter, "rwd_cnt_" + the rewarded count, "int_cnt" + the
    // interstitial count.
    void firebaseAppStart();
    void firebaseRewarded();
    void firebaseInterstitial();

    // Starts the play-time events once per launch; later calls do nothing.
    void timer();
    // The seconds the play-time routine has counted so far.
    int playSeconds() const { return playSeconds_; }

    // The token of a named attribution event (a build setting); empty when none is set.
    static std::string token(const std::string& event);
    // Sends the event once per installation, marking it in the store after a successful send.
    void eventCall(const std::string& eventToken);
    // Sends the event every time.
    void eventCallNoUnique(const std::string& eventToken);

private:
    Routine playTime();
    bool timerStarted_ = false;
    int playSeconds_ = 0;
};

} // namespace zumbrel
