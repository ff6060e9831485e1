#pragma once
// Small steps the tournament's panel and its race share.

#include <functional>

#include "game/core/RewardedPlacement.h"

namespace zumbrel {

class GameObject;
class TournamentProgress;

namespace tournament_steps {

// How long an "ad not ready" notice stays.
inline constexpr float kNoticeHold = 0.7f;

// Logs the event; a failure costs a log line.
void event(const char* name);
// The in-level progress bar (null without one).
GameObject* progressArea();
// Asks for the rewarded ad at `placement`, which pays `onEarned`: with one ready the event is
// logged, without one the notice pops up (the ad policy still hears the ask).
void rewardedOrNotice(const char* eventName, GameObject* notice, RewardedPlacement placement,
                      std::function<void()> onEarned);
// The saved tournament standing, kept by the tournament's panel.
TournamentProgress& progress();

} // namespace tournament_steps

} // namespace zumbrel
