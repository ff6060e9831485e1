#include "game/content/LevelContent.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/content/ContentKit.h"
#include "game/content/UiKit.h"
#include "game/gameplay/BossTargetAI.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/TargetAI.h"
#include "game/level/AreaManager.h"
#include "game/level/BuildingManager.h"
#include "game/level/ColorManager.h"
#include "game/level/LevelBackGroundManager.h"
#include "game/level/LevelGenerator.h"
#include "game/level/WallBorderManager.h"

namespace zumbrel {

namespace {

using namespace ContentKit;




// --- areas ---

struct SpawnPoint {
    int number;
    float x, y;
};
// Where enemies stand in an area, upright, relative to its centre. e11 is the centre stage for
// large enemies and bosses; e3/e4 flank a boss pair; e15 sits low for the golden path.
const SpawnPoint kSpawnPoints[] = {{3, -2.6f, 4.2f}, {4, 2.6f, 4.2f}, {5, -3.0f, -1.0f}, {6, 3.0f, -1.0f},
                                   {7, -2.4f, 1.8f}, {8, 2.4f, 1.8f}, {9, -1.4f, 2.8f}, {10, 1.4f, 2.8f},
                                   {11, 0.0f, 3.4f}, {15, 0.0f, -3.4f}};

GameObject* makeArea(Scene& scene, const std::string& name, const std::string& tag, Color glow) {
    GameObject* a = scene.createTemplate(name);
    a->setTag(tag);
    a->setLocalRotation(90);
    a->addComponent<AreaManager>();
    // The gradient backdrop, upright again so its colours run bottom to top.
    GameObject* bg = child(scene, a, "bg", {0, 0, 30});
    bg->setLocalRotation(-90);
    auto* s = sprite(bg, Shape::Rectangle, {kAreaWidth + 0.4f, kAreaHeight + 0.02f}, Color::hex(0x5a48e8), Color::hex(0x39c6ff));
    (void)s;
    // Side rails, a little polish that frames the column.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* rail = child(scene, a, side < 0 ? "railLeft" : "railRight", upright(side * (kAreaWidth * 0.5f - 0.1f), 0, 20));
        rail->setLocalRotation(-90);
        sprite(rail, Shape::RoundedRectangle, {0.22f, kAreaHeight}, Color(255, 255, 255, 40), Color(255, 255, 255, 90));
    }
    // The gate at the top: it closes the area until the area is cleared, and the camera's
    // tracking probe meets it to learn which area it has reached.
    GameObject* top = child(scene, a, "top", upright(0, kAreaHeight * 0.5f, 5));
    top->setLocalRotation(-90);
    auto* gate = sprite(top, Shape::RoundedRectangle, {kAreaWidth, 0.28f}, glow, glow.scaled(1.3f));
    gate->outlineColor = Color(255, 255, 255, 150);
    gate->outlineWidth = 0.04f;
    auto* gateBox = top->addComponent<BoxCollider2D>();
    gateBox->setSize({kAreaWidth, 0.28f});
    for (const SpawnPoint& p : kSpawnPoints) child(scene, a, LevelGenerator::spawnPointName(p.number), upright(p.x, p.y));
    return a;
}

// --- enemies ---

struct EnemyLook {
    Shape shape;
    Color color;
    Color color2;
    float size;
    int barrels;
};

// Bullets wear the threat colours with a dark rim, never the coins' warm gold with its light
// rim, so what hurts and what pays read apart at a glance.
GameObject* makeBullet(Scene& scene, const std::string& name, Color bottom, Color top) {
    GameObject* b = scene.createTemplate(name);
    b->setTag("bullet");
    auto* s = sprite(b, Shape::Circle, {0.28f, 0.28f}, bottom, top);
    s->outlineColor = Palette::threatRim;
    s->outlineWidth = 0.045f;
    // A solid, weightless body: the ball hears a bullet through its collision callback, and a
    // bullet removes itself when any collision begins.
    auto* body = b->addComponent<Rigidbody2D>();
    body->setGravityScale(0);
    body->setContinuousCollision(true);
    body->setFreezeRotation(true);
    auto* c = b->addComponent<CircleCollider2D>();
    c->setRadius(0.14f);
    return b;
}

// An enemy: a body with a face, barrels around it that turn with it, a collider and its AI.
GameObject* buildEnemy(Scene& scene, GameObject* e, const std::string& tag, const EnemyLook& look, int health,
                       float rotSpeed, float moveSpeed, float interval, float bulletSpeed, GameObject* bullet) {
    e->setTag(tag);
    auto* body = e->addComponent<Rigidbody2D>();
    body->setBodyType(BodyType2D::Kinematic);
    body->setFreezeRotation(true);
    auto* col = e->addComponent<CircleCollider2D>();
    col->setRadius(look.size * 0.5f);
    auto* ai = e->addComponent<EnemyAI>();
    ai->health = health;
    ai->rotSpeed = rotSpeed;
    ai->moveSpeed = moveSpeed;
    ai->startTimeBtwShots = interval;
    ai->bulletSpeed = bulletSpeed;
    ai->guns.count = look.barrels;
    ai->bullet = bullet;

    const int count = look.barrels > 0 ? look.barrels : 0;
    // Barrels fan out over the front; they sit under the body so the body's outline overlaps them.
    for (int k = 0; k < 4; ++k) {
        const float spread = count <= 1 ? 0.0f : (static_cast<float>(k) - (count - 1) * 0.5f) * 32.0f;
        GameObject* n = child(scene, e, k == 0 ? "namlu" : "namlu" + std::to_string(k + 1), {0, 0, 0.1f});
        n->setLocalRotation(spread - 90);
        GameObject* barrel = child(scene, n, "barrel", {0, look.size * 0.55f, 0});
        auto* bs = sprite(barrel, Shape::RoundedRectangle, {look.size * 0.26f, look.size * 0.6f}, Color::hex(0x2b2f4a),
                          Color::hex(0x5a6185));
        bs->cornerRadius = look.size * 0.08f;
        GameObject* fp = child(scene, n, k == 0 ? "firePoint" : "firePoint" + std::to_string(k + 1), {0, look.size * 0.9f, 0});
        (void)fp;
        ai->guns.barrel[k] = n;
        ai->guns.firePoint[k] = fp;
        n->setActive(k < count);
    }
    GameObject* shell = child(scene, e, "body", {0, 0, 0});
    auto* s = sprite(shell, look.shape, {look.size, look.size}, look.color, look.color2);
    s->outlineColor = Color(25, 20, 60, 255);
    s->outlineWidth = 0.05f + look.size * 0.02f;
    s->shadowColor = Color(0, 0, 40, 70);
    s->starPoints = 6;
    // Two eyes make every shape a creature.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* eye = child(scene, shell, side < 0 ? "eyeL" : "eyeR", {side * look.size * 0.18f, look.size * 0.08f, -0.05f});
        sprite(eye, Shape::Circle, {look.size * 0.2f, look.size * 0.22f}, Color::white(), Color::white());
        GameObject* pupil = child(scene, eye, "pupil", {0, -look.size * 0.03f, -0.02f});
        sprite(pupil, Shape::Circle, {look.size * 0.09f, look.size * 0.1f}, Color::hex(0x161833), Color::hex(0x161833));
    }
    return e;
}

GameObject* makeEnemy(Scene& scene, const std::string& name, const std::string& tag, const EnemyLook& look, int health,
                      float rotSpeed, float moveSpeed, float interval, float bulletSpeed, GameObject* bullet) {
    return buildEnemy(scene, scene.createTemplate(name), tag, look, health, rotSpeed, moveSpeed, interval, bulletSpeed,
                      bullet);
}

// A boss: bigger, crowned, with more health and barrels.
GameObject* makeBoss(Scene& scene, const std::string& name, int index, GameObject* bullet, float sizeScale = 1.0f) {
    static const Color kBossColours[] = {Color::hex(0x8e2de2), Color::hex(0xd7263d), Color::hex(0x1b998b),
                                         Color::hex(0xf46036), Color::hex(0x2e294e), Color::hex(0xc5283d)};
    const Color c = kBossColours[index % 6];
    const Shape shapes[] = {Shape::Circle, Shape::Star, Shape::RoundedRectangle, Shape::Triangle};
    const EnemyLook look{shapes[index % 4], c, c.scaled(1.5f), (1.9f + 0.03f * static_cast<float>(index)) * sizeScale,
                         2 + index % 3};
    GameObject* b = makeEnemy(scene, name, "enemyboss", look, 3 + index / 4, 60.0f + 2.0f * index, 1.0f,
                              std::max(0.9f, 2.0f - 0.04f * index), 4.0f + 0.1f * index, bullet);
    GameObject* shell = b->find("body");
    GameObject* crown = child(scene, shell, "crown", {0, look.size * 0.62f, -0.1f});
    auto* cs = sprite(crown, Shape::Star, {look.size * 0.55f, look.size * 0.4f}, Color::hex(0xffb400), Color::hex(0xfff07a));
    cs->starPoints = 3;
    cs->outlineColor = Color(90, 50, 0, 255);
    cs->outlineWidth = 0.04f;
    return b;
}

// --- buildings ---

GameObject* makeCastle(Scene& scene, const std::string& name, int index, GameObject* bullet) {
    static const Color kStone[] = {Color::hex(0x9aa0b8), Color::hex(0xb89a7a), Color::hex(0x8fb0a0), Color::hex(0xa08fb8)};
    const Color stone = kStone[index % 4];
    GameObject* c = scene.createTemplate(name);
    c->setTag("building");
    // Walls of breakable castle stones, two towers, a gate, and the king on top.
    const int columns = 5, rows = 3 + index % 2;
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < columns; ++k) {
            GameObject* piece = child(scene, c, "stone", {(k - 2) * 1.0f, 0.5f + r * 0.7f, 0});
            piece->setTag("breakablecastle");
            auto* s = sprite(piece, Shape::RoundedRectangle, {0.94f, 0.64f}, stone.scaled(0.85f), stone);
            s->cornerRadius = 0.08f;
            s->outlineColor = stone.scaled(0.55f);
            s->outlineWidth = 0.04f;
            auto* box = piece->addComponent<BoxCollider2D>();
            box->setSize({0.94f, 0.64f});
            box->setIsTrigger(true);
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        GameObject* tower = child(scene, c, side < 0 ? "towerLeft" : "towerRight", {side * 2.9f, 1.6f, 0});
        tower->setTag("breakable");
        auto* ts = sprite(tower, Shape::RoundedRectangle, {1.0f, 3.2f}, stone.scaled(0.75f), stone.scaled(0.95f));
        ts->outlineColor = stone.scaled(0.5f);
        ts->outlineWidth = 0.05f;
        tower->addComponent<BoxCollider2D>()->setSize({1.0f, 3.2f});
        GameObject* roof = child(scene, tower, "roof", {0, 2.0f, -0.05f});
        sprite(roof, Shape::Triangle, {1.4f, 1.0f}, Color::hex(0xd7263d), Color::hex(0xff6b6b));
        GameObject* flag = child(scene, roof, "flag", {0, 0.8f, 0});
        sprite(flag, Shape::Triangle, {0.5f, 0.35f}, Color::hex(0xffd23f), Color::hex(0xffe98a));
    }
    GameObject* gun = child(scene, c, "gunTower", {0, 0.5f + rows * 0.7f + 0.3f, 0});
    gun->setTag("breakablegun");
    sprite(gun, Shape::RoundedRectangle, {1.4f, 0.6f}, stone.scaled(0.7f), stone);
    auto* gunBox = gun->addComponent<BoxCollider2D>();
    gunBox->setSize({1.4f, 0.6f});
    gunBox->setIsTrigger(true);
    // The king rules from the battlements; breaking him breaks the castle.
    const EnemyLook kingLook{Shape::Star, Color::hex(0xffb400), Color::hex(0xfff07a), 1.3f, 1};
    GameObject* king = child(scene, c, "king", {0, 0.5f + rows * 0.7f + 1.3f, 0});
    // A steady, readable fire: the castle is the level's last stage, not a second boss fight.
    buildEnemy(scene, king, "castleking", kingLook, 3 + index / 3, 50, 0, 2.4f, 3.5f, bullet);
    // Targets on the towers: the big one on the left with more health.
    GameObject* bossTarget = child(scene, c, "bossTarget", {-2.9f, 3.6f, -0.1f});
    sprite(bossTarget, Shape::Ring, {0.9f, 0.9f}, Color::hex(0xff3b3b), Color::hex(0xff8a8a));
    bossTarget->addComponent<CircleCollider2D>()->setRadius(0.45f);
    bossTarget->addComponent<BossTargetAI>()->building = c;
    GameObject* target = child(scene, c, "target", {2.9f, 3.6f, -0.1f});
    sprite(target, Shape::Ring, {0.7f, 0.7f}, Color::hex(0xffd23f), Color::hex(0xfff07a));
    target->addComponent<CircleCollider2D>()->setRadius(0.35f);
    auto* t = target->addComponent<TargetAI>();
    t->health = 2;
    t->building = c;
    // Particle destroyers sweep the broken stones away under the castle.
    GameObject* destroyer = child(scene, c, "particleDestroyer", {0, -0.6f, 0});
    auto* db = destroyer->addComponent<BoxCollider2D>();
    db->setSize({7.0f, 0.4f});
    db->setIsTrigger(true);
    return c;
}

// --- palettes and backdrops ---

struct Palette6 {
    uint32_t s, c1, c2, c3, c4, c5;
};
const Palette6 kPalettes[] = {
    {0x2b1e6b, 0x5a48e8, 0x39c6ff, 0xff6fb5, 0xffc857, 0x7bdcff}, // dusk
    {0x0f3d3e, 0x1fab89, 0x62d2a2, 0x9df3c4, 0x2c7da0, 0xd7fbe8}, // lagoon
    {0x3d0c45, 0xc1277b, 0xff5d8f, 0xffa07a, 0x7a1fa2, 0xffd1dc}, // berry
    {0x102a43, 0x2680c2, 0x47a3f3, 0x9fd3ff, 0x5b4ef5, 0xd9f0ff}, // ocean
    {0x3b1f0b, 0xe8590c, 0xff922b, 0xffd43b, 0xc2255c, 0xfff3bf}, // ember
    {0x1b1b3a, 0x693668, 0xa74482, 0xf84aa7, 0x3d5a80, 0xffe3f1}, // neon
    {0x14213d, 0x3a86ff, 0x8338ec, 0xff006e, 0xfb5607, 0xffbe0b}, // carnival
};

void backdrop(Scene& scene, GameObject* parent, const std::string& name, int index, LevelBackGroundManager* bgm) {
    GameObject* b = child(scene, parent, name, {0, 0, 40});
    for (int k = 0; k < 7; ++k) {
        const float x = -4.0f + 1.4f * k;
        const float h = 2.0f + static_cast<float>((k * 37 + index * 11) % 5);
        GameObject* shape = child(scene, b, "hill" + std::to_string(k), {x, -6.0f + h * 0.5f, 0});
        const Shape kind = index == 0 ? Shape::Triangle : index == 1 ? Shape::Circle : Shape::RoundedRectangle;
        sprite(shape, kind, {2.2f, h}, Color(255, 255, 255, 22), Color(255, 255, 255, 50));
    }
    b->setActive(false);
    bgm->bgs.push_back({b});
}

// The five areas a level is laid out from, with the start area's ground and the castle caption.
void buildAreas(Scene& scene, LevelGenerator& gen) {
    gen.freearea = makeArea(scene, "freearea", "freearea", Color::hex(0x9dff6a));
    // Below the start area the ground goes on, so a camera that sits low never sees the void.
    GameObject* under = child(scene, gen.freearea.get(), "underground", upright(0, -kAreaHeight * 0.5f - 5.0f, 30));
    under->setLocalRotation(-90);
    sprite(under, Shape::Rectangle, {kAreaWidth + 0.4f, 10.0f}, Color::hex(0x1f6b3f), Color::hex(0x2f9e5a));
    gen.enemyarea = makeArea(scene, "enemyarea", "enemyarea", Color::hex(0xff6fb5));
    gen.bossarea = makeArea(scene, "bossarea", "bossarea", Color::hex(0xffb400));
    gen.bossareaTournament = makeArea(scene, "bossareaTournament", "bossarea", Color::hex(0xffb400));
    gen.freeareaText = makeArea(scene, "freeareaText", "textarea", Color::hex(0x7bdcff));
    GameObject* caption = child(scene, gen.freeareaText.get(), "caption", upright(0, 0, -1));
    caption->setLocalRotation(-90);
    auto* text = caption->addComponent<Text>();
    text->text = "CASTLE AHEAD!";
    text->fontSize = 1.1f;
    text->bold = true;
    text->color = Color::hex(0xffd23f);
    text->outlineColor = Color(30, 20, 70, 255);
    text->outlineWidth = 0.08f;
    gen.buildingarea = makeArea(scene, "buildingarea", "buildingarea", Color::hex(0xffb400));
    child(scene, gen.buildingarea.get(), "buildingpt", upright(0, -kAreaHeight * 0.5f + 1.2f));
}

// The named single enemies: a name tells each one's difficulty rules where they apply.
void buildNamedEnemies(Scene& scene, LevelGenerator& gen, GameObject* redBullet) {
    gen.enemy1 = makeEnemy(scene, "enemy1", "enemy", {Shape::Circle, Color::hex(0xff5a5f), Color::hex(0xffa29a), 0.9f, 1}, 1,
                            60, 0, 2.0f, 3.5f, redBullet);
    gen.enemyTwoGunner = makeEnemy(scene, "twogunner", "enemy",
                                    {Shape::RoundedRectangle, Color::hex(0x2d8cff), Color::hex(0x8fd0ff), 1.0f, 2}, 2, 60, 0,
                                    2.0f, 3.5f, redBullet);
    gen.enemyThreehead = makeEnemy(scene, "threehead", "enemy",
                                    {Shape::Triangle, Color::hex(0x37d86b), Color::hex(0xa8ff9a), 1.1f, 3}, 2, 60, 0, 2.2f,
                                    3.5f, redBullet);
    gen.enemyHitter = makeEnemy(scene, "hitterenemy", "enemy",
                                 {Shape::Star, Color::hex(0xff8a1e), Color::hex(0xffd08a), 1.0f, 0}, 2, 90, 1.5f, 2.0f, 3.5f,
                                 redBullet);
    gen.enemyHitterTwo = makeEnemy(scene, "hitterenemy2", "enemy",
                                    {Shape::Star, Color::hex(0xc4379b), Color::hex(0xff8fd8), 1.1f, 1}, 3, 90, 1.8f, 2.0f, 4.0f,
                                    redBullet);
    gen.enemyHitterThree = makeEnemy(scene, "hitterenemy3", "enemy",
                                      {Shape::Star, Color::hex(0x7a1fa2), Color::hex(0xc58aff), 1.2f, 2}, 4, 100, 2.0f, 1.8f,
                                      4.5f, redBullet);
}

// The enemies' tier colours and shapes, shared by the ordered list and the race turrets.
const Color kTier[] = {Color::hex(0xff5a5f), Color::hex(0xff8a1e), Color::hex(0xffc53d), Color::hex(0x37d86b),
                       Color::hex(0x1fab89), Color::hex(0x2d8cff), Color::hex(0x5b4ef5), Color::hex(0x8e2de2)};
const Shape kShapes[] = {Shape::Circle, Shape::RoundedRectangle, Shape::Triangle, Shape::Star, Shape::Capsule};

// The ordered list, weak to strong (from 25 on they are large and stand centre stage), the bosses and the twin bosses.
void buildEnemyList(Scene& scene, LevelGenerator& gen, GameObject* redBullet, GameObject* bossBullet) {
    for (int i = 0; i < 40; ++i) {
        const bool bigOne = i >= 25;
        const Color c = kTier[(i / 5) % 8];
        // Barrels follow the tier, one more every ten entries: a weak enemy is no four-gun turret.
        const EnemyLook look{kShapes[i % 5], c.scaled(0.9f), c.scaled(1.45f), bigOne ? 1.8f + 0.03f * (i - 25) : 0.85f + 0.02f * i,
                             1 + i / 10};
        char name[16];
        std::snprintf(name, sizeof name, "minion%02d", i);
        gen.enemies.push_back(makeEnemy(scene, name, "enemy", look, 1 + i / 6 + (bigOne ? 2 : 0), 50.0f + i * 2.0f,
                                         i % 3 == 2 ? 1.0f : 0.0f, std::max(1.0f, 2.4f - 0.03f * i), 3.5f + 0.05f * i,
                                         redBullet));
    }
    for (int i = 0; i < 26; ++i) gen.bosses.push_back(makeBoss(scene, "boss" + std::to_string(i + 1), i, bossBullet));
    for (int i = 0; i < 3; ++i) {
        LevelGenerator::DoubleBoss pair;
        pair.boss1 = makeBoss(scene, "twinboss" + std::to_string(i + 1) + "a", i * 2, bossBullet, 0.9f);
        pair.boss2 = makeBoss(scene, "twinboss" + std::to_string(i + 1) + "b", i * 2 + 1, bossBullet, 0.75f);
        gen.doublebosses.push_back(pair);
    }
}

// The golden path: gold-bellied enemies that pay gold, and a golden boss; then the race's turrets.
void buildGoldAndRaceEnemies(Scene& scene, LevelGenerator& gen, GameObject* redBullet, GameObject* bossBullet) {
    gen.goldAreaEnemies.push_back(makeEnemy(scene, "goldminion", "enemy",
                                             {Shape::Circle, Color::hex(0xffb400), Color::hex(0xfff07a), 0.9f, 0}, 1, 0, 0,
                                             3.0f, 2.0f, redBullet));
    gen.goldAreaEnemies.push_back(makeEnemy(scene, "goldchest", "enemy",
                                             {Shape::RoundedRectangle, Color::hex(0xe09100), Color::hex(0xffd23f), 1.0f, 0},
                                             2, 0, 0, 3.0f, 2.0f, redBullet));
    gen.goldAreaEnemies.push_back(makeEnemy(scene, "goldstar", "enemy",
                                             {Shape::Star, Color::hex(0xffc53d), Color::hex(0xfffbd0), 0.8f, 0}, 1, 0, 0, 3.0f,
                                             2.0f, redBullet));
    gen.goldAreaBosses.push_back(makeBoss(scene, "goldboss", 3, bossBullet));
    for (int i = 0; i < 4; ++i)
        gen.tournamentEnemies.push_back(makeEnemy(scene, "raceturret" + std::to_string(i + 1), "enemy",
                                                   {kShapes[i], kTier[i + 2], kTier[i + 2].scaled(1.4f), 0.9f, 1 + i % 2}, 1,
                                                   60, 0, 0.95f, 3.0f, redBullet));
}

// A list of twelve castles: the n-th appears from level `first + step * n` and is named from `nameFrom`.
void buildCastles(Scene& scene, std::vector<BuildingManager::Building>& list, int first, int step, int nameFrom,
                  int lookFrom, GameObject* bossBullet) {
    for (int i = 0; i < 12; ++i) {
        BuildingManager::Building b;
        b.appearIndex = first + step * i;
        b.building = makeCastle(scene, "endbuilding" + std::to_string(i + nameFrom), i + lookFrom, bossBullet);
        list.push_back(b);
    }
}

// Walls just outside the screen edges, riding with the camera.
void buildWalls(Scene& scene, GameObject* camera) {
    auto* walls = camera->addComponent<WallBorderManager>();
    walls->camera = camera;
    for (float side : {-1.0f, 1.0f}) {
        GameObject* wall = scene.createObject(side < 0 ? "leftBorder" : "rightBorder");
        auto* box = wall->addComponent<BoxCollider2D>();
        box->setSize({1.0f, 40.0f});
        (side < 0 ? walls->leftBorder : walls->rightBorder) = wall;
    }
}

} // namespace

void buildLevelContent(Scene& scene, GameObject* hub, GameObject* camera) {
    LevelGenerator& gen = manager<LevelGenerator>(hub);
    buildAreas(scene, gen);
    GameObject* redBullet = makeBullet(scene, "bullet", Palette::threat, Palette::threatTop);
    GameObject* bossBullet = makeBullet(scene, "bossBullet", Palette::bossThreat, Palette::bossThreatTop);
    buildNamedEnemies(scene, gen, redBullet);
    buildEnemyList(scene, gen, redBullet, bossBullet);
    buildGoldAndRaceEnemies(scene, gen, redBullet, bossBullet);
    // Castles: the first list by saved level, the second for the boss-building variant.
    auto& buildingManager = manager<BuildingManager>(hub);
    buildCastles(scene, buildingManager.buildings, 5, 5, 1, 0, bossBullet);
    buildCastles(scene, buildingManager.buildings2, 4, 4, 13, 1, bossBullet);
    auto& colors = manager<ColorManager>(hub);
    for (const Palette6& p : kPalettes)
        colors.templates.push_back({Color::hex(p.s), Color::hex(p.c1), Color::hex(p.c2), Color::hex(p.c3), Color::hex(p.c4),
                                     Color::hex(p.c5)});

    for (int i = 0; i < 3; ++i) backdrop(scene, camera, "backdrop" + std::to_string(i), i, &manager<LevelBackGroundManager>(hub));
    buildWalls(scene, camera);
}


} // namespace zumbrel
