// Levels 1 to 20: fixed templates, the same enemies at the same spawn points every time but for
// level 1's first enemy (at one of two spots). Each lists the enemies of areas 1 to 5 and the
// boss area; fixed() adds the empty seventh entry and lays the level out.

#include "engine/Random.h"
#include "game/level/LevelGenerator.h"

namespace zumbrel {

namespace {
int R(int a, int b) { return Random::global().range(a, b); }
} // namespace

// Takes the lists by value so it can append to its own copy. A level hands over six lists: indexes
// 0 to 4 are the five areas and index 5 is the boss area, so layOut receives seven entries.
void LevelGenerator::fixed(std::vector<std::vector<Enemy>> areasOfLevel) {
    areasOfLevel.emplace_back(); // the seventh entry is always empty
    layOut(areasOfLevel, LevelMode::Normal);
}

// Works only inside LevelGenerator's methods, since it reads the member `enemies`. The vector's
// at() checks the index and throws std::out_of_range when the list is too short. The position 0 is
// a placeholder that the surrounding at(..., spot) overwrites.
#define E(i) Enemy{enemies.at(i), 0}
namespace {
// Gives an entry made by E() its spawn point; e is a copy, so changing it touches nothing else.
// at(E(8), 11) becomes template enemies[8] at spawn point e11.
LevelGenerator::Enemy at(LevelGenerator::Enemy e, int spot) {
    e.position = spot;
    return e;
}
// The overload for single templates and bosses, which are bare references rather than Enemy
// records.
LevelGenerator::Enemy at(const Ref<GameObject>& t, int spot) { return LevelGenerator::Enemy{t, spot}; }
} // namespace

// The first enemy stands at spot 9 or 10, as R(9, 11) leaves out its upper bound. lastBuilder is
// set before the lists are built, so it already names this level if a template index throws.
void LevelGenerator::level1() {
    lastBuilder = "level1";
    fixed({{at(enemy1, R(9, 11))}, {at(enemy1, 11)}, {at(enemy1, 6)}, {at(enemy1, 9)}, {at(enemy1, 8)},
           {at(bosses.at(0), 11)}});
}
void LevelGenerator::level2() {
    lastBuilder = "level2";
    fixed({{at(E(0), 11)}, {at(E(0), 10)}, {at(E(1), 11)}, {at(E(0), 9)}, {at(E(0), 9)}, {at(bosses.at(1), 11)}});
}
// Boss indexes do not simply follow the level number: this level takes bosses[8] and level 9 takes
// bosses[2].
void LevelGenerator::level3() {
    lastBuilder = "level3";
    fixed({{at(enemy1, 10)}, {at(enemy1, 11)}, {at(enemyTwoGunner, 11)}, {at(enemy1, 9)}, {at(enemy1, 9)},
           {at(bosses.at(8), 11)}});
}
// Ends with the same boss as level4() but has enemyTwoGunner in place of enemyThreehead and
// enemyHitter in place of enemyHitterTwo, and the fifth area's enemy stands at 9 instead of 11.
void LevelGenerator::level4Easy() {
    lastBuilder = "level4Easy";
    fixed({{at(enemy1, 9)}, {at(enemyTwoGunner, 10)}, {at(enemyHitter, 9)}, {at(enemy1, 10)}, {at(enemyHitter, 9)},
           {at(bosses.at(3), 11)}});
}
void LevelGenerator::level4() {
    lastBuilder = "level4";
    fixed({{at(enemy1, 9)}, {at(enemyThreehead, 10)}, {at(enemyHitterTwo, 9)}, {at(enemy1, 10)},
           {at(enemyHitterTwo, 11)}, {at(bosses.at(3), 11)}});
}
void LevelGenerator::level5() {
    lastBuilder = "level5";
    fixed({{at(enemy1, 10)}, {at(E(8), 11)}, {at(enemy1, 8)}, {at(E(9), 11)}, {at(enemy1, 8)}, {at(bosses.at(4), 11)}});
}
// An inner list may hold more than one enemy: the fourth area gets two, at spots 7 and 8.
void LevelGenerator::level6() {
    lastBuilder = "level6";
    fixed({{at(E(14), 10)}, {at(enemy1, 7)}, {at(enemyTwoGunner, 8)}, {at(enemy1, 7), at(enemy1, 8)},
           {at(enemyHitterTwo, 7)}, {at(bosses.at(5), 11)}});
}
void LevelGenerator::level7() {
    lastBuilder = "level7";
    fixed({{at(enemy1, 10)}, {at(enemy1, 8), at(enemy1, 7)}, {at(enemyTwoGunner, 10)}, {at(E(9), 11)},
           {at(enemyHitterTwo, 9)}, {at(bosses.at(6), 11)}});
}
void LevelGenerator::level8() {
    lastBuilder = "level8";
    fixed({{at(E(8), 11)}, {at(enemy1, 9)}, {at(enemyTwoGunner, 10)}, {at(enemyHitter, 9)}, {at(E(26), 11)},
           {at(bosses.at(7), 11)}});
}
void LevelGenerator::level9() {
    lastBuilder = "level9";
    fixed({{at(E(9), 10)}, {at(enemy1, 8), at(enemy1, 7)}, {at(enemy1, 9)}, {at(enemy1, 8), at(enemy1, 7)},
           {at(E(8), 10)}, {at(bosses.at(2), 11)}});
}
// E(39) is the highest enemy index in the fixed levels, so `enemies` needs at least 40 entries for
// this level to build.
void LevelGenerator::level10() {
    lastBuilder = "level10";
    fixed({{at(E(39), 11)}, {at(E(10), 8)}, {at(enemyHitterTwo, 9)}, {at(enemy1, 7), at(enemy1, 8)},
           {at(enemyThreehead, 10)}, {at(bosses.at(9), 11)}});
}
void LevelGenerator::level11() {
    lastBuilder = "level11";
    fixed({{at(E(13), 8)}, {at(enemyThreehead, 9)}, {at(enemyHitterTwo, 9)}, {at(enemyTwoGunner, 10)},
           {at(enemyHitter, 9)}, {at(bosses.at(10), 11)}});
}
void LevelGenerator::level12() {
    lastBuilder = "level12";
    fixed({{at(E(11), 10)}, {at(E(10), 9)}, {at(enemyHitterTwo, 9)}, {at(E(11), 10)},
           {at(enemyHitter, 9), at(enemy1, 10)}, {at(bosses.at(11), 11)}});
}
void LevelGenerator::level13() {
    lastBuilder = "level13";
    fixed({{at(E(11), 9)}, {at(enemyTwoGunner, 9)}, {at(E(8), 11)}, {at(E(10), 10)}, {at(enemy1, 7), at(enemy1, 8)},
           {at(bosses.at(12), 11)}});
}
void LevelGenerator::level14() {
    lastBuilder = "level14";
    fixed({{at(enemyHitterThree, 9)}, {at(E(12), 9)}, {at(enemyHitter, 9)}, {at(enemyHitterTwo, 10)},
           {at(enemyTwoGunner, 10)}, {at(bosses.at(13), 11)}});
}
void LevelGenerator::level15() {
    lastBuilder = "level15";
    fixed({{at(E(13), 9)}, {at(enemyThreehead, 9)}, {at(enemyHitter, 9), at(enemyHitter, 6)}, {at(E(13), 9)},
           {at(enemyHitter, 9)}, {at(bosses.at(14), 11)}});
}
void LevelGenerator::level16() {
    lastBuilder = "level16";
    fixed({{at(enemy1, 9)}, {at(enemy1, 7)}, {at(enemyTwoGunner, 8)}, {at(E(8), 11)}, {at(enemyTwoGunner, 8)},
           {at(bosses.at(15), 11)}});
}
void LevelGenerator::level17() {
    lastBuilder = "level17";
    fixed({{at(enemy1, 9), at(enemyTwoGunner, 10)}, {at(enemyThreehead, 7), at(enemy1, 8)}, {at(enemyTwoGunner, 8)},
           {at(enemy1, 9), at(enemy1, 10)}, {at(enemyThreehead, 7)}, {at(bosses.at(16), 11)}});
}
void LevelGenerator::level18() {
    lastBuilder = "level18";
    fixed({{at(E(9), 11)}, {at(enemyThreehead, 7)}, {at(enemyHitterTwo, 7)}, {at(enemyThreehead, 10)},
           {at(enemyHitter, 7), at(enemyHitter, 8)}, {at(bosses.at(17), 11)}});
}
// Reuses bosses[5], the boss of level6().
void LevelGenerator::level19() {
    lastBuilder = "level19";
    fixed({{at(E(8), 10)}, {at(E(10), 9), at(enemy1, 10)}, {at(E(11), 9)}, {at(enemy1, 10)}, {at(E(11), 9)},
           {at(bosses.at(5), 11)}});
}
// bosses[19] is the highest boss index used here, so the list needs at least 20 entries.
void LevelGenerator::level20() {
    lastBuilder = "level20";
    fixed({{at(E(10), 6)}, {at(enemy1, 10)}, {at(enemy1, 8)}, {at(E(15), 9)}, {at(enemy1, 8)}, {at(bosses.at(19), 11)}});
}
#undef E

} // namespace zumbrel
