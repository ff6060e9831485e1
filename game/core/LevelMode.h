#pragma once
// The kind of level in play. A normal level has a number and climbs to a boss and maybe a
// building; the golden path is a bonus level of gold enemies; a tournament race is a long climb
// against four racers. Everything that plays differently by kind asks the hub's `levelMode`.

namespace zumbrel {

enum class LevelMode { Normal, GoldenPath, TournamentRace };

} // namespace zumbrel
