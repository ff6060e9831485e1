#pragma once
// The fixed keys the game's features save, each as its typed record. The key names and their
// types are what saves on players' phones hold: they never change (a renamed key is a lost
// value). Keys built at run time (a booster's, a skin's, a collectable's) are records made
// where they are used, from the same record types.

#include <limits>

#include "game/core/SavedRecord.h"

namespace zumbrel {

// The ranges the upgrade screen's saved values are read within.
namespace saved_limits {
constexpr float kMaxFuel = 1000.0f;
constexpr int kMaxFuelCans = 1000000;
constexpr int kMaxCharLevel = 1000;
} // namespace saved_limits

namespace saved {
constexpr int64_t kIntMax = std::numeric_limits<int>::max();

// The ad policy's counters since the last start.
inline const SavedInt interstitialsShown{"intcomp", 0, 0, kIntMax};
inline const SavedInt rewardsEarned{"rewardedcomp", 0, 0, kIntMax};

// The castle's flags (the tournament's tickets).
inline const SavedInt collectedFlags{"collectedFlags", 0, 0, kIntMax};

// The upgrade screen: fuel, fuel cans ("bidon"), the character level, the one-time notice.
inline const SavedFloat currentFuel{"currentFuel", 100.0f, 0.0f, saved_limits::kMaxFuel};
inline const SavedInt fuelCans{"bidon", 0, 0, saved_limits::kMaxFuelCans};
inline const SavedInt charLevel{"currentCharLevel", 1, 1, saved_limits::kMaxCharLevel};
inline const SavedInt noMoreBoosterShown{"nomoreboosterShown", 0, 0, 1};

// Missions: the index in the list, the random one past it, the mission in play as JSON.
// Past the list is allowed (every mission done: the random ones follow), past int is not.
inline const SavedInt missionIndex{"currentMission", 0, 0, kIntMax - 1};
inline const SavedInt missionRandomIndex{"currentMissionRandomIndex", 0, std::numeric_limits<int>::min(), kIntMax};
inline const SavedText missionJson{"currentMissionJson", "null"};

// The tournament: the player's points, the tournament they belong to, the points of races
// finished after its end, and its end date.
inline const SavedInt tournamentScore{"tournamentScore", 0, 0, kIntMax};
inline const SavedInt tournamentId{"tournamentId", 0, 0, kIntMax};
inline const SavedInt tournamentCarry{"tournamentCarry", 0, 0, kIntMax};
constexpr const char* kDefaultTournamentEndDate = "15.12.2025 14:30";
inline const SavedText tournamentEndDate{"tournamentEndDate", kDefaultTournamentEndDate};
} // namespace saved

} // namespace zumbrel
