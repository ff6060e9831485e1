#pragma once
// Turns a level number into a playable column of areas: a builder decides which enemies stand
// at which spawn point of which area, then a layout stacks the area templates, colours them
// and spawns the enemies. Levels 1 to 20 are fixed; later ones come from random builders; the
// golden path and the tournament race have builders of their own.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/render/Color.h"
#include "game/core/Hook.h"
#include "game/core/LevelMode.h"

namespace zumbrel {

class LevelGenerator : public Behaviour<LevelGenerator> {
public:
    // One enemy of a level description: a template and the spawn point "e" + position.
    struct Enemy {
        Ref<GameObject> type;
        int position = 0;
    };
    struct DoubleBoss {
        Ref<GameObject> boss1;
        Ref<GameObject> boss2;
    };
    // Entry k: the enemies of the k-th area above the start area.
    using LevelData = std::vector<std::vector<Enemy>>;

    // Containers every spawned piece goes under, so destroying the areas cleans a level.
    Ref<GameObject> spawnAreaEnvironment;
    Ref<GameObject> spawnAreaEnemies;
    Ref<GameObject> spawnAreaBullets;

    // Area templates.
    Ref<GameObject> freearea, enemyarea, bossarea, bossareaTournament, freeareaText, buildingarea;
    // Single enemy templates.
    Ref<GameObject> enemy1, enemyTwoGunner, enemyThreehead, enemyHitter, enemyHitterTwo, enemyHitterThree;
    // Template lists, weak to strong.
    std::vector<Ref<GameObject>> enemies;
    std::vector<Ref<GameObject>> bosses;
    std::vector<DoubleBoss> doublebosses;
    std::vector<Ref<GameObject>> goldAreaEnemies;
    std::vector<Ref<GameObject>> goldAreaBosses;
    std::vector<Ref<GameObject>> tournamentEnemies;

    // Level-end panels other features show and hide.
    Ref<GameObject> levelCompPanelWheel, levelCompPanel2Wheel, levelCompPanel3End, levelCompPanel3Endplus;
    Ref<GameObject> levelCompPanel3EndGolden, levelCompPanel4, restartPanel, retryPanel, retryPanel3;

    std::vector<Ref<GameObject>> areas;
    int area = 1;
    float totalEnemy = 0;
    float enemyLeft = 0;
    bool buildingExists = false;
    // Which builder made the current level ("level7", "prepareLevel", ...), for tests and logs.
    std::string lastBuilder;

    void awake() override;
    void start() override;

    // What building a level asks of the floors above it, plugged in at set-up
    // (game/flow/FloorHooks.cpp).
    struct Hooks {
        // Before the old level goes: with no fuel left the game checks its connection.
        std::function<void()> buildStarting;
        // The new level stands: the menu's progress bar follows it.
        std::function<void()> levelBuilt;
    } hooks;

    void init(int level);
    // Puts the main camera on area `index` of the current level (scripts and screenshots).
    void viewArea(int index);
    void destroyAreas();

    // Builders.
    void level1();
    void level2();
    void level3();
    void level4();
    void level4Easy();
    void level5();
    void level6();
    void level7();
    void level8();
    void level9();
    void level10();
    void level11();
    void level12();
    void level13();
    void level14();
    void level15();
    void level16();
    void level17();
    void level18();
    void level19();
    void level20();
    void prepareLevel(int index = 0);
    void bossesRandomPerArea();
    void bossesRandomPerAreaMadeEasy();
    void doubleBosses();
    void levelGolden();
    void levelTournament();
    std::vector<Enemy> getRandomGoldEnemy();

    // The layout: the start area, the enemy areas of `enemyData` with the boss area last and, on
    // a normal level, the building when one is due. The golden path and the normal level climb
    // five areas, a race eleven.
    void layOut(const LevelData& enemyData, LevelMode mode);

    // Placement and spawning.
    GameObject* putter(GameObject* type, GameObject* next, Vec3 bg, Color color1, Color color2,
                       const std::vector<Enemy>& enemyPoints, bool boss);
    GameObject* putterFree(GameObject* type, GameObject* next, Vec3 bg, Color color1, Color color2);
    GameObject* putterBuilding(GameObject* type, GameObject* next, Vec3 bg, Color color1, Color color2,
                               GameObject* building);
    // Both return what they spawned; a record whose marker is missing is logged and skipped.
    int enemySpawner(GameObject* bg, const std::vector<Enemy>& enemyPoints);
    bool buildingSpawner(GameObject* bg, GameObject* building);

    // "e" + n, the name of spawn point n in an area.
    static std::string spawnPointName(int n);

    // Where effects and bullets of the level go.
    GameObject* spawnContainer() const { return spawnAreaBullets.get(); }
    void checkUpperLockOfCurrentArea();

    // The laid-out level as the driver's `level` command prints it.
    nlohmann::json describe() const;

private:
    // What the layout placed, kept for describe().
    struct PlacedEnemy {
        std::string templateName;
        int position = 0;
        Ref<GameObject> instance;
    };
    struct PlacedArea {
        Ref<GameObject> object;
        std::string templateName;
        Color color1, color2;
        std::vector<PlacedEnemy> enemies;
    };
    std::vector<PlacedArea> placed_;

    GameObject* placeStartArea(Color start, Color c1);
    GameObject* placeArea(GameObject* type, GameObject* next, Color color1, Color color2, const std::string& name);
    // The text and building areas above `top` when the saved level and the castles call for
    // one; whether the level counts as one with a building.
    bool placeBuilding(GameObject* top, Color c1, Color c3, Color c4);
    void fixed(std::vector<std::vector<Enemy>> areasOfLevel);
    int maxFor(const char* builder) const;
    Enemy large(int i, int spot) const;
    // One area of the random builders: p even → one enemy of R(8, max); 1 or 3 → a small enemy
    // at `smallSpot`; 5 → the area's `enemy1` group.
    std::vector<Enemy> patternArea(int max, int smallSpot, const std::vector<int>& group);
};

} // namespace zumbrel
