#pragma once
// The difficulty curve of ordinary levels: enemy health tiers by level band. The level's
// templates and builders say which enemies stand where; the band says how many hits they take
// on this level, so a template's big enemy does not make a wall on an early level and the
// first levels are not over in a few flicks. The tiers are remote values (shipped in
// game/config/remote.json), so the studio tunes them without a build:
//
//   "curveon"            1 shapes the health; anything else leaves the templates' own
//   "curvefloorbase"     the fewest hits an enemy takes on level 1
//   "curvefloorstep"     levels per one hit more
//   "curvefloormax"      the floor never rises above this
//   "curvecapabove"      an enemy takes at most this many hits more than the floor
//   "curvebossbase", "curvebossstep", "curvebossmax", "curvebosscapabove"
//                        the same for bosses (a boss among the enemy areas too)
//   "curvecrowdrelief"   hits fewer (floor and cap) for each enemy of an area that holds two
//                        or more, and for an enemy (not a boss: they all move) that moves
//                        after the ball: two guns at once, or one that chases, are a fight
//                        of their own
//   "curvelifeafter20"   hits the ball may take more on levels above 20, where a lost life
//                        takes 40 s to come back instead of 4 (that pace stays as it is)
//   "curvefireafter20"   the enemies' shot interval above level 20, in percent (150: a shot
//                        every one and a half times as long)
//
// The golden path and the race keep their own enemies; the remote "enemyhealthadd" still adds
// to every boss after the band, and the tuning rules of the enemies (easy levels, hard periods,
// one-shot) still override it when an enemy starts.

namespace zumbrel {

struct LevelCurve {
    struct Band {
        int floor = 1;
        int cap = 1;
    };
    // The band of level `level` for an enemy or a boss from the active remote values, in an
    // area of `crowd` enemies, for an enemy that moves or not; floor 0 when the curve is off.
    static Band band(int level, bool boss, int crowd = 1, bool mover = false);
    // The health an enemy of `templateHealth` hits takes on level `level` in an area of `crowd`.
    static int shapedHealth(int level, int templateHealth, bool boss, int crowd = 1, bool mover = false);
    // Extra life for the ball on level `level` (0 up to level 20 or with the curve off).
    static int lifeBonus(int level);
    // What the enemies' shot interval is multiplied by on level `level` (1 up to level 20).
    static float fireScale(int level);
};

} // namespace zumbrel
