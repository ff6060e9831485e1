/*
 * Builds a level as a column of areas rising from the camera, and takes the old one down first.
 * init picks a builder by mode and level number; the builder fills a LevelData with the enemies of
 * each area, and layOut places the areas, each on the "top" of the one below, while the spawners
 * put enemies on named markers. totalEnemy grows with each real spawn and is copied to enemyLeft
 * at the end. areas serves removal and viewing, placed_ serves describe. Builders draw from the
 * shared random source, so changing the order or number of draws changes what a given random
 * sequence builds.
 */
#include "game/level/LevelGenerator.h"

#include <cmath>
#include <exception>

#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Operations.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PermData.h"
#include "game/core/RemoteDataManager.h"
#include "game/level/AreaManager.h"
#include "game/level/BuildingManager.h"
#include "game/level/ColorManager.h"
#include "game/level/LevelCurve.h"
#include "game/level/LevelEnemy.h"

namespace zumbrel {

namespace {
// The upper bound is excluded, as the indexing by list size below relies on: R(0, 3) gives 0, 1 or
// 2.
int R(int a, int b) { return Random::global().range(a, b); }

std::string nameOf(const Ref<GameObject>& t) { return t ? t->name() : std::string("?"); }
} // namespace

void LevelGenerator::awake() {
    Operations<LevelGenerator> ops("LevelGenerator", this);
    // A viewing aid for scripts and screenshots: the camera jumps to an area of the laid-out
    // level with the menu out of the way.
    ops.add("viewArea", [this](const HandlerRegistry::Args& args) { viewArea(args.empty() ? 0 : std::stoi(args[0])); });
}

void LevelGenerator::start() {
    // The number the next climbing area takes in its name; placeArea raises it with each area
    // placed.
    area = 1;
}

void LevelGenerator::viewArea(int index) {
    // The range is tested before the subscript, and an area that has since been destroyed is
    // refused as well.
    if (index < 0 || index >= static_cast<int>(areas.size()) || !areas[static_cast<size_t>(index)]) {
        Log::debug("viewArea: no area " + std::to_string(index));
        return;
    }
    GlobalVariables& h = theHub();
    if (GameObject* menu = h.menuPanel.get()) menu->setActive(false);
    if (GameObject* overlay = h.preparing.get()) overlay->setActive(false);
    if (Camera* cam = Camera::main(scene())) {
        GameObject* c = cam->gameObject();
        const Vec3 p = areas[static_cast<size_t>(index)]->position();
        // Moves the camera in x and y and keeps its z.
        c->setPosition({p.x, p.y, c->position().z});
    }
}

// --- choosing the builder ---

void LevelGenerator::init(int /*level: the hub's number is the one that counts*/) {
    GlobalVariables& h = theHub();
    callHook(hooks.buildStarting, "LevelGenerator.buildStarting");
    if (GameObject* v = h.victoryAnim.get()) v->setActive(false);
    // Must come before any builder: it zeroes the enemy counts that placement adds to, and layOut
    // empties the list of areas this needs to find the old ones.
    destroyAreas();

    const int n = h.level;
    // The mode goes before the number, so a race or golden path on level 5 does not use the fixed
    // level 5.
    if (h.levelMode == LevelMode::TournamentRace) {
        levelTournament();
    } else if (h.levelMode == LevelMode::GoldenPath) {
        levelGolden();
    } else if (n >= 1 && n <= 20) {
        using Builder = void (LevelGenerator::*)();
        // Indexed by n - 1, so the order of the entries is the order of the levels, and their
        // number must match the upper limit of 20 tested above.
        static const Builder kFixed[] = {&LevelGenerator::level1,  &LevelGenerator::level2,  &LevelGenerator::level3,
                                         &LevelGenerator::level4,  &LevelGenerator::level5,  &LevelGenerator::level6,
                                         &LevelGenerator::level7,  &LevelGenerator::level8,  &LevelGenerator::level9,
                                         &LevelGenerator::level10, &LevelGenerator::level11, &LevelGenerator::level12,
                                         &LevelGenerator::level13, &LevelGenerator::level14, &LevelGenerator::level15,
                                         &LevelGenerator::level16, &LevelGenerator::level17, &LevelGenerator::level18,
                                         &LevelGenerator::level19, &LevelGenerator::level20};
        if (n == 4 && h.easy4) {
            level4Easy();
        } else {
            (this->*kFixed[n - 1])();
        }
    } else {
        Log::debug(std::string("PREPARE LEVELS mixedLevelsAfter20 ") + (h.mixedLevelsAfter20 ? "True" : "False"));
        // Levels 1 to 20 have gone to the table, so with mixing off this takes 21 to 26 and the
        // next branch 27 to 36. From 37 on, or with mixing on, the builder is drawn.
        if (!h.mixedLevelsAfter20 && n >= 17 && n <= 26) {
            bossesRandomPerArea();
        } else if (!h.mixedLevelsAfter20 && n >= 27 && n <= 36) {
            doubleBosses();
        } else {
            Log::debug("PREPARE LEVELS RANDOM");
            // The draw is 0, 1 or 2, so default stands for 2.
            switch (R(0, 3)) {
            case 0: prepareLevel(0); break;
            case 1: doubleBosses(); break;
            default: bossesRandomPerArea(); break;
            }
        }
    }
    // Called last, when the areas, the enemies and the counts are all in place.
    callHook(hooks.levelBuilt, "LevelGenerator.levelBuilt");
}

// --- random builders ---

int LevelGenerator::maxFor(const char* builder) const {
    // Gives the excluded upper bound for a draw from enemies, so the end of the list opens up as
    // levels rise. With 40 enemies, prepareLevel draws below 29 on level 21, below 33 from 22,
    // below 37 from 31 and from the whole list from 36. The order of the list is therefore part of
    // the difficulty. It needs at least 31 entries, or prepareLevel's draw from 19 up has no room
    // on level 21.
    const int n = theHub().level;
    const int L = static_cast<int>(enemies.size());
    const std::string b = builder;
    if (b == "prepareLevel") return n < 22 ? L - 11 : n < 31 ? L - 7 : n < 36 ? L - 3 : L;
    if (b == "bossesRandomPerArea") return n < 20 ? L - 11 : n < 25 ? L - 7 : n < 31 ? L - 3 : L;
    if (b == "bossesRandomPerAreaMadeEasy") return n < 20 ? L - 11 : n < 25 ? L - 9 : n < 30 ? L - 7 : n < 36 ? L - 3 : L;
    // Any name not matched above also ends up with these bounds, so a new builder needs its own
    // line.
    return n < 15 ? L - 11 : n < 22 ? L - 9 : n < 28 ? L - 7 : n < 33 ? L - 3 : L; // doubleBosses
}

// Entries from 25 up stand at spot 11 whatever spot was asked for: large(24, 7) gives spot 7,
// large(25, 7) gives spot 11.
LevelGenerator::Enemy LevelGenerator::large(int i, int spot) const {
    return Enemy{enemies.at(static_cast<size_t>(i)), i >= 25 ? 11 : spot};
}

// Fills an area in one of three ways from a draw of 0 to 5: 0, 2 and 4 give one enemy from entry 8
// up, 1 and 3 one of the first nine at smallSpot, and 5 a copy of enemy1 on each spot of the
// group.
std::vector<LevelGenerator::Enemy> LevelGenerator::patternArea(int max, int smallSpot, const std::vector<int>& group) {
    const int p = R(0, 6);
    if (p % 2 == 0) return {large(R(8, max), 7)};
    if (p == 1 || p == 3) return {Enemy{enemies.at(static_cast<size_t>(R(0, 9))), smallSpot}};
    std::vector<Enemy> out;
    for (int spot : group) out.push_back(Enemy{enemy1, spot});
    return out;
}

void LevelGenerator::prepareLevel(int /*index*/) {
    lastBuilder = "prepareLevel";
    const int max = maxFor("prepareLevel");
    // layOut reads rows 0 to 4 for the climb and row 5 for the boss area of a normal level; row 6
    // stays empty.
    LevelData data(7);
    auto smallGroup = [&](bool area3) {
        std::vector<Enemy> out;
        std::vector<int> pool = {7, 8, 11};
        // One or two enemies, since the bound of 3 is excluded.
        const int count = R(1, 3);
        bool strongTaken = false;
        for (int k = 0; k < count; ++k) {
            const int pick = R(0, static_cast<int>(pool.size()));
            const int spot = pool[static_cast<size_t>(pick)];
            // A used spot leaves the pool, so two enemies of one group do not stand on the same
            // marker.
            pool.erase(pool.begin() + pick);
            int i;
            if (!area3) {
                i = R(0, 8);
            } else {
                i = R(0, 15);
                // Holds the third area to one enemy from entry 9 up. If the draws are 12 and then
                // 10, the second is drawn again as 0 or 1.
                if (i >= 9 && strongTaken) i = R(0, 2);
                if (i >= 9) strongTaken = true;
            }
            out.push_back(Enemy{enemies.at(static_cast<size_t>(i)), spot});
        }
        return out;
    };
    data[0] = smallGroup(false);
    data[1] = smallGroup(false);
    data[2] = smallGroup(true);
    data[3] = smallGroup(false);
    data[4] = {Enemy{enemies.at(static_cast<size_t>(R(19, max))), 11}};
    // Either 1 or 2. With 2, the boss is joined by one of the first two ordinary enemies, not by
    // another boss.
    const int bossCount = R(1, 3);
    data[5].push_back(Enemy{bosses.at(static_cast<size_t>(R(0, static_cast<int>(bosses.size())))), 11});
    if (bossCount == 2) {
        // As in the small groups: the spot from its pool first, then the enemy.
        const int spot = R(0, 2) == 0 ? 5 : 6;
        const int e = R(0, 2);
        data[5].push_back(Enemy{enemies.at(static_cast<size_t>(e)), spot});
    }
    layOut(data, LevelMode::Normal);
}

void LevelGenerator::bossesRandomPerArea() {
    // The remote switch passes the whole level to the easier builder, which records its own name
    // in lastBuilder.
    if (RemoteDataManager::getData("easystep1") != 0) {
        bossesRandomPerAreaMadeEasy();
        return;
    }
    lastBuilder = "bossesRandomPerArea";
    const int n = theHub().level;
    const int max = maxFor("bossesRandomPerArea");
    // From level 25 the second area draws from entry 25 up, so the list must reach past 25 after
    // maxFor's cut.
    const int low = n < 25 ? 0 : 25;
    auto E = [&](int i) { return enemies.at(static_cast<size_t>(i)); };
    LevelData data(7);
    // Items in braces are evaluated left to right, so the main enemy is drawn before its small
    // companion.
    data[0] = {Enemy{E(R(0, max)), 7}, Enemy{E(R(0, 2)), 10}};
    data[1] = {Enemy{E(R(low, max)), 11}};
    data[2] = {Enemy{E(R(0, max)), 10}, Enemy{E(R(0, 2)), 9}};
    data[3] = {Enemy{E(R(0, max)), 9}, Enemy{E(R(0, 2)), 10}};
    // Draws from the first 25 bosses, whatever the list's length; with fewer, at() can throw.
    data[4] = {Enemy{bosses.at(static_cast<size_t>(R(0, 25))), 11}};
    data[5] = {Enemy{bosses.at(static_cast<size_t>(R(0, 25))), 11}};
    layOut(data, LevelMode::Normal);
}

void LevelGenerator::bossesRandomPerAreaMadeEasy() {
    lastBuilder = "bossesRandomPerAreaMadeEasy";
    const int n = theHub().level;
    const int max = maxFor("bossesRandomPerAreaMadeEasy");
    // The climb holds one enemy where the harder builder pairs them, except for patternArea's
    // group, and the jump to entry 25 comes at level 30 instead of 25.
    const int low = n < 30 ? 0 : 25;
    LevelData data(7);
    data[0] = {large(R(0, max), 7)};
    data[1] = {Enemy{enemies.at(static_cast<size_t>(R(low, max))), 11}};
    data[2] = {large(R(0, max), 10)};
    data[3] = patternArea(max, 8, {7, 8});
    data[4] = {Enemy{bosses.at(static_cast<size_t>(R(0, 25))), 11}};
    data[5] = {Enemy{bosses.at(static_cast<size_t>(R(0, 25))), 11}};
    layOut(data, LevelMode::Normal);
}

void LevelGenerator::doubleBosses() {
    lastBuilder = "doubleBosses";
    const int max = maxFor("doubleBosses");
    // The two bosses come as a set from one entry and are not drawn separately.
    const DoubleBoss& d = doublebosses.at(static_cast<size_t>(R(0, static_cast<int>(doublebosses.size()))));
    LevelData data(7);
    data[0] = patternArea(max, 8, {7, 8, 11});
    data[1] = {large(R(0, max), 8)};
    data[2] = patternArea(max, 7, {7, 8, 11});
    data[3] = patternArea(max, 8, {7, 8});
    data[4] = patternArea(max, 8, {7, 8});
    // The second boss stands at spot 3 or 4, clear of spot 11, which the first one takes.
    data[5] = {Enemy{d.boss1, 11}, Enemy{d.boss2, R(3, 5)}};
    layOut(data, LevelMode::Normal);
}

// --- golden path and race ---

std::vector<LevelGenerator::Enemy> LevelGenerator::getRandomGoldEnemy() {
    auto& G = goldAreaEnemies;
    // Draws 0 to 5: 1, 2 and 3 give fixed groups, while 0, 4 and 5 fall through to one random
    // enemy at spot 11. The groups use entries 0 and 1, so the gold list needs at least two.
    const int q = R(0, 6);
    if (q == 3) return {Enemy{G.at(0), 7}, Enemy{G.at(0), 8}, Enemy{G.at(0), 11}};
    if (q == 1) return {Enemy{G.at(0), 7}, Enemy{G.at(1), 8}};
    if (q == 2) return {Enemy{G.at(1), 7}, Enemy{G.at(1), 8}};
    return {Enemy{G.at(static_cast<size_t>(R(0, static_cast<int>(G.size())))), 11}};
}

void LevelGenerator::levelGolden() {
    lastBuilder = "levelGolden";
    auto& G = goldAreaEnemies;
    LevelData data(7);
    // The first area pairs a random gold enemy with the last entry of the list, which stands at a
    // spot of its own.
    data[0] = {Enemy{G.at(static_cast<size_t>(R(0, static_cast<int>(G.size())))), 6}, Enemy{G.back(), 15}};
    for (int k = 1; k <= 4; ++k) data[static_cast<size_t>(k)] = getRandomGoldEnemy();
    data[5] = {Enemy{goldAreaBosses.at(static_cast<size_t>(R(0, static_cast<int>(goldAreaBosses.size())))), 11}};
    layOut(data, LevelMode::GoldenPath);
}

void LevelGenerator::levelTournament() {
    lastBuilder = "levelTournament";
    // One row for each climbing area, eleven in all, to match the climb of 11 in layOut. The empty
    // row added at the end is the twelfth, which layOut reads for the boss area; without it at()
    // would throw. Change the two counts together.
    static const std::vector<std::vector<int>> kSpots = {{7}, {8}, {7}, {11}, {7, 8}, {8}, {9}, {7, 8}, {11}, {8}, {7}};
    LevelData data;
    for (const auto& spots : kSpots) {
        std::vector<Enemy> areaEnemies;
        for (int spot : spots) {
            // Drawn anew for each spot, so an area with two spots may get the same enemy twice.
            const int i = R(0, static_cast<int>(tournamentEnemies.size()));
            areaEnemies.push_back(Enemy{tournamentEnemies.at(static_cast<size_t>(i)), spot});
        }
        data.push_back(areaEnemies);
    }
    data.emplace_back(); // the race's boss area holds no enemy
    layOut(data, LevelMode::TournamentRace);
}

// --- layouts ---

GameObject* LevelGenerator::placeStartArea(Color start, Color c1) {
    Camera* cam = Camera::main(scene());
    // Without a main camera the column starts at the origin.
    const Vec3 c = cam ? cam->gameObject()->position() : Vec3{};
    GameObject* a = GameObject::instantiate(freearea.get(), {c.x, c.y, 0}, 0);
    a->setRotation(a->rotation() + 90);
    a->setName("area-0");
    a->setParent(spawnAreaEnvironment.get());
    // The gradient is skipped when there is no colour manager, but layOut has already used the
    // manager by then, so a level does need one.
    if (auto* cm = theHub().colorManager.get()) cm->setGradient(a, start, c1);
    placed_.push_back({a, nameOf(freearea), start, c1, {}});
    return a;
}

void LevelGenerator::layOut(const LevelData& enemyData, LevelMode mode) {
    // Forgets the old areas without destroying them, which is why init calls destroyAreas first.
    areas.clear();
    placed_.clear();
    // The colours are read once here, so all areas of the column share one palette.
    ColorManager& cm = *theHub().colorManager;
    const Color S = cm.getStart(), C1 = cm.getColor1(), C2 = cm.getColor2(), C3 = cm.getColor3(), C4 = cm.getColor4();
    std::vector<GameObject*> column = {placeStartArea(S, C1)};
    // Each area's gradient starts where the one below ends; a race's longer climb goes on round.
    const Color grads[11][2] = {{C1, C2}, {C2, C3}, {C3, C4}, {C4, C1}, {C1, C3}, {C3, C4},
                                {C4, C2}, {C2, C1}, {C1, C4}, {C4, C3}, {C3, C2}};
    const bool race = mode == LevelMode::TournamentRace;
    // The number of areas between the start and the boss area, and also the index of the boss row
    // in enemyData. A normal level thus has 7 areas, or 9 with the text and building areas; a race
    // has 13.
    const size_t climb = race ? 11 : 5;
    for (size_t k = 0; k < climb; ++k)
        column.push_back(putter(enemyarea.get(), column.back(), {}, grads[k][0], grads[k][1], enemyData.at(k), false));
    if (race)
        column.push_back(putter(bossareaTournament.get(), column.back(), {}, C2, C1, enemyData.at(climb), true));
    else
        column.push_back(putter(bossarea.get(), column.back(), {}, C3, C4, enemyData.at(climb), true));
    for (GameObject* a : column) areas.push_back(a);
    // Only a normal level may end at a building.
    buildingExists = mode == LevelMode::Normal && placeBuilding(column.back(), C1, C3, C4);
    // Taken after placeBuilding, because a building adds one to totalEnemy.
    enemyLeft = totalEnemy;
}

bool LevelGenerator::placeBuilding(GameObject* top, Color c1, Color c3, Color c4) {
    GlobalVariables& h = theHub();
    // No building before saved level 3, whatever the building list says.
    if (!h.permData || h.permData->savedLevel < 3) return false;
    if (!h.buildingManager || !h.buildingManager->isProper()) return false;
    // With the gift in the castle's place the level still counts as one with a building.
    if (!h.noCastleYesGift) {
        // The text area sits on the boss area and the building area on the text area, so both must
        // be placed in this order.
        GameObject* text = putterFree(freeareaText.get(), top, {}, c4, c1);
        GameObject* building = putterBuilding(buildingarea.get(), text, {}, c1, c3, h.buildingManager->getProperBuilding());
        areas.push_back(text);
        areas.push_back(building);
    }
    // True with the gift as well, although nothing was placed. AreaManager ends the level at once
    // at a cleared boss area when buildingExists is false, so false here would skip the gift.
    return true;
}

// --- placement ---

GameObject* LevelGenerator::placeArea(GameObject* type, GameObject* next, Color color1, Color color2,
                                      const std::string& name) {
    // Stacks the new area on next. The offset is the height of the template's "top" above its own
    // origin: with the origin at 2, the "top" at 8 and the lower area's "top" at 20, the new area
    // stands at 26. Both objects must have a "top" child.
    GameObject* typeTop = type->find("top");
    const float offset = typeTop->position().y - type->position().y;
    GameObject* lowerTop = next->find("top");
    const Vec3 t = lowerTop->position();
    GameObject* a = GameObject::instantiate(type, {t.x, t.y + offset, 0}, 0);
    a->setName(name);
    // Raised for text and building areas too, after putter has already used the old value for the
    // name.
    area += 1;
    a->setRotation(a->rotation() + 90);
    a->setParent(spawnAreaEnvironment.get());
    if (auto* cm = theHub().colorManager.get()) cm->setGradient(a, color1, color2);
    // Recorded before anything is spawned, because the spawners add their enemies to the last
    // entry of placed_.
    placed_.push_back({a, type->name(), color1, color2, {}});
    return a;
}

GameObject* LevelGenerator::putter(GameObject* type, GameObject* next, Vec3 /*bg*/, Color color1, Color color2,
                                   const std::vector<Enemy>& enemyPoints, bool boss) {
    // The names matter to play: AreaManager takes a gate for real only if its parent's name
    // contains "area".
    GameObject* a = placeArea(type, next, color1, color2, boss ? "bossarea" : "area-" + std::to_string(area));
    // Only what was really spawned counts: a record without its marker would leave an enemy
    // that can never be killed, and the level could never end.
    totalEnemy += static_cast<float>(enemySpawner(a, enemyPoints));
    return a;
}

GameObject* LevelGenerator::putterFree(GameObject* type, GameObject* next, Vec3 /*bg*/, Color color1, Color color2) {
    return placeArea(type, next, color1, color2, "textarea");
}

GameObject* LevelGenerator::putterBuilding(GameObject* type, GameObject* next, Vec3 /*bg*/, Color color1, Color color2,
                                           GameObject* building) {
    GameObject* a = placeArea(type, next, color1, color2, "buildingarea");
    // The building counts as one more target, but only if it was really spawned.
    if (buildingSpawner(a, building)) totalEnemy += 1;
    return a;
}

std::string LevelGenerator::spawnPointName(int n) {
    // Appended rather than "e" + text, which trips a false GCC 12 overlap warning.
    std::string name = "e";
    name += std::to_string(n);
    return name;
}

// Spawns each listed enemy on its marker and returns how many it made, which may be fewer than
// were asked for. Each one is entered in the area's manager, which decides when the area is
// cleared, and in placed_ for describe.
int LevelGenerator::enemySpawner(GameObject* bg, const std::vector<Enemy>& enemyPoints) {
    auto* manager = bg->getComponent<AreaManager>();
    int spawned = 0;
    for (const Enemy& e : enemyPoints) {
        GameObject* marker = bg->find(spawnPointName(e.position));
        GameObject* tmpl = e.type.get();
        if (!marker || !tmpl) {
            Log::debug("enemySpawner: content fault, no marker " + spawnPointName(e.position) + " or template in " +
                      bg->name() + "; the enemy is skipped");
            continue;
        }
        const Vec3 p = marker->position();
        GameObject* obj = GameObject::instantiate(tmpl, {p.x, p.y, 0}, 0);
        obj->setName(tmpl->name());
        // A fault while tuning health is logged and the enemy stays: the code after the catch
        // still registers and counts it, so the level's total remains right.
        try {
            // Judged by the tag, not by the area, so a boss placed among the climbing areas is
            // shaped and raised as a boss.
            const bool boss = obj->tag().find("boss") != std::string::npos;
            auto* ai = obj->getComponent<LevelEnemy>();
            // An ordinary level's enemies take the hits of the level's band.
            if (ai && theHub().levelMode == LevelMode::Normal)
                ai->setLevelHealth(LevelCurve::shapedHealth(theHub().level, ai->levelHealth(), boss,
                                                            static_cast<int>(enemyPoints.size()), ai->levelMoves()));
            if (boss) {
                if (!ai) throw std::runtime_error("boss without EnemyAI: " + obj->name());
                // Added after the band, so it may pass the cap, and in every mode. With a band of
                // 5 to 8, a template of 12 is cut to 8, and an addition of 3 makes it 11.
                ai->setLevelHealth(ai->levelHealth() + RemoteDataManager::getData("enemyhealthadd"));
            }
        } catch (const std::exception& ex) {
            Log::debug(std::string("enemySpawner: ") + ex.what());
        }
        obj->setParent(spawnAreaEnemies.get());
        if (manager) manager->addEnemy(obj);
        if (!placed_.empty()) placed_.back().enemies.push_back({tmpl->name(), e.position, obj});
        spawned += 1;
    }
    return spawned;
}

bool LevelGenerator::buildingSpawner(GameObject* bg, GameObject* building) {
    GameObject* pt = bg->find("buildingpt");
    if (!pt || !building) {
        Log::debug("buildingSpawner: content fault, no building point or building in " + bg->name());
        return false;
    }
    const Vec3 p = pt->position();
    GameObject* obj = GameObject::instantiate(building, {p.x, p.y, 0}, 0);
    obj->setName(building->name());
    obj->setParent(spawnAreaEnemies.get());
    // Registered like an enemy, so the building area is not cleared while the building stands.
    if (auto* manager = bg->getComponent<AreaManager>()) manager->addEnemy(obj);
    // Spot 0 marks a building; describe turns it into "buildingpt".
    if (!placed_.empty()) placed_.back().enemies.push_back({building->name(), 0, obj});
    return true;
}

// --- removal ---

void LevelGenerator::destroyAreas() {
    // Zeroed because the next layout adds to totalEnemy instead of setting it.
    enemyLeft = 0;
    totalEnemy = 0;
    for (const Ref<GameObject>& a : areas) {
        // Two separate guards, so a failure while removing the enemies does not leave the area
        // itself standing.
        guarded("destroyAreas", [&] {
            if (!a) throw MissingReference("area already gone");
            // Enemies hang under spawnAreaEnemies and not under their area, so destroying the area
            // would not take them along.
            if (auto* manager = a->getComponent<AreaManager>()) manager->destroyAreaEnemies();
        });
        guarded("destroyAreas", [&] {
            if (!a) throw MissingReference("area already gone");
            GameObject::destroy(a.get());
        });
    }
    // Bullets and effects of the old level go with it.
    if (GameObject* box = spawnAreaBullets.get())
        for (const auto& child : box->children()) GameObject::destroy(child.get());
}

void LevelGenerator::checkUpperLockOfCurrentArea() {
    GlobalVariables& h = theHub();
    GameObject* current = h.currentArea.get();
    if (!current) return;
    // The call without an argument counts as coming from the camera, which lets a race area give
    // up its hold even with enemies left.
    if (auto* manager = current->getComponent<AreaManager>()) manager->checkUpperLock();
}

namespace {
// Layout positions carry float noise from the turned templates; a millimetre is plenty.
double tidy(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0 + 0.0; }
} // namespace

// Reports the placed level as JSON from placed_, so areas and enemies that have since been
// destroyed still appear, marked "(gone)" or not alive and without a position.
nlohmann::json LevelGenerator::describe() const {
    auto hex = [](Color c) {
        // Needs 8 characters: the #, six hex digits and the closing zero.
        char buf[10];
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
        return std::string(buf);
    };
    nlohmann::json out;
    nlohmann::json list = nlohmann::json::array();
    for (const PlacedArea& a : placed_) {
        nlohmann::json j;
        j["name"] = a.object ? a.object->name() : "(gone)";
        j["template"] = a.templateName;
        j["colors"] = {hex(a.color1), hex(a.color2)};
        if (a.object) {
            const Vec3 p = a.object->position();
            // Rounded to three decimals, so 1.23456 becomes 1.235; the 0.0 added in tidy turns a
            // negative zero into a plain one.
            j["position"] = {tidy(p.x), tidy(p.y)};
        }
        nlohmann::json es = nlohmann::json::array();
        for (const PlacedEnemy& e : a.enemies) {
            nlohmann::json ej;
            ej["template"] = e.templateName;
            ej["spawnPoint"] = e.position > 0 ? spawnPointName(e.position) : std::string("buildingpt");
            ej["alive"] = e.instance.alive();
            if (GameObject* o = e.instance.get()) {
                const Vec3 p = o->position();
                ej["position"] = {tidy(p.x), tidy(p.y)};
                ej["tag"] = o->tag();
            }
            es.push_back(ej);
        }
        j["enemies"] = es;
        list.push_back(j);
    }
    out["areas"] = list;
    out["builder"] = lastBuilder;
    out["totalEnemy"] = totalEnemy;
    out["enemyLeft"] = enemyLeft;
    out["buildingExists"] = buildingExists;
    return out;
}

} // namespace zumbrel
