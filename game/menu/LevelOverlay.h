#pragma once
// The in-level overlay's progress row: the level's bar, or the booster mission's progress.

namespace zumbrel::level_overlay {

// In play (neither the menu page nor the tutorial up) the level's bar takes the row from the
// booster progress. A missing overlay costs a log line.
void checkBoosterProgress();

} // namespace zumbrel::level_overlay
