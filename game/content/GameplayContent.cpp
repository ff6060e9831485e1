#include "game/content/GameplayContent.h"

#include <string>

#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ContentKit.h"
#include "game/content/LevelContent.h"
#include "game/content/UiKit.h"
#include "game/core/GlobalVariables.h"
#include "game/gameplay/TutorialManager.h"
#include "game/gameplay/AggressionManager.h"
#include "game/gameplay/BossTargetAI.h"
#include "game/gameplay/BulletMover.h"
#include "game/gameplay/CamBottomControl.h"
#include "game/gameplay/CamMover.h"
#include "game/gameplay/DestroyAfter.h"
#include "game/gameplay/EnemyAI.h"
#include "game/gameplay/Parallax.h"
#include "game/gameplay/PlayAreaTop.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/RotateManager.h"
#include "game/gameplay/TargetAI.h"
#include "game/gameplay/TimeManager.h"
#include "game/level/AreaManager.h"
#include "game/level/BuildingManager.h"
#include "game/level/LevelGenerator.h"
#include "game/menu/GameButtonManager.h"

namespace zumbrel {

namespace {

using namespace UiKit;
using namespace ContentKit;





using ContentKit::configureBurst;

GameObject* burst(Scene& scene, const std::string& name, std::vector<Color> colors, int count, float speed, float size,
                  Shape shape = Shape::Circle, float life = 0.6f) {
    GameObject* t = scene.createTemplate(name);
    configureBurst(t, std::move(colors), count, speed, size, shape, life);
    return t;
}

void addBurstTo(GameObject* t, std::vector<Color> colors, int count, float speed, float size, Shape shape, float life) {
    if (!t) return;
    // The burst replaces the template's still shape.
    if (auto* s = t->getComponent<SpriteRenderer>()) s->setEnabled(false);
    configureBurst(t, std::move(colors), count, speed, size, shape, life);
}

// Damage shows as cracks that deepen with each lost life, and a red glow at the last one.
void buildLives(Scene& scene, GameObject* ball, PlayerControl* control) {
    const Color crack = Color(60, 10, 30, 230);
    auto cracks = [&](GameObject* overlay, int n) {
        for (int i = 0; i < n; ++i) {
            GameObject* c = child(scene, overlay, "crack" + std::to_string(i), {-0.12f + 0.14f * i, 0.05f - 0.1f * i, 0});
            c->setLocalRotation(35.0f + 55.0f * i);
            sprite(c, Shape::RoundedRectangle, {0.5f, 0.06f}, crack, crack)->cornerRadius = 0.03f;
        }
    };
    GameObject* l1 = child(scene, ball, "life1", {0, 0, -0.1f});
    cracks(l1, 1);
    GameObject* l2 = child(scene, ball, "life2", {0, 0, -0.1f});
    cracks(l2, 2);
    GameObject* l3 = child(scene, ball, "life3", {0, 0, -0.1f});
    auto* glow = sprite(l3, Shape::Ring, {1.05f, 1.05f}, Color(255, 40, 60, 200), Color(255, 120, 80, 200));
    glow->ringThickness = 0.18f;
    cracks(l3, 3);
    for (GameObject* o : {l1, l2, l3}) o->setActive(false);
    control->life1 = l1;
    control->life2 = l2;
    control->life3 = l3;
}

// The aim arrow and the ball's markers.
void buildAimAndMarkers(Scene& scene, GameObject* camera, PlayerControl* control) {
    // The aim arrow grows out of the ball along +x; its x scale is the power (0 to 0.4).
    GameObject* arrow = child(scene, nullptr, "arrow", {0, 0, -1});
    GameObject* shaft = child(scene, arrow, "shaft", {4.2f, 0, 0});
    auto* ss = sprite(shaft, Shape::RoundedRectangle, {7.0f, 0.3f}, Color(255, 255, 255, 150), Color(255, 255, 255, 230));
    ss->cornerRadius = 0.15f;
    GameObject* head = child(scene, arrow, "head", {8.6f, 0, 0});
    head->setLocalRotation(-90);
    sprite(head, Shape::Triangle, {0.7f, 2.0f}, Palette::gold, Palette::gold);
    arrow->setActive(false);
    control->arrow = arrow;

    control->camTop = camera->find("ballTop");
    control->camBottom = camera->find("camBottom");
    control->startBottom = child(scene, nullptr, "startBottom", {0, -12.0f, 0});
    GameObject* order = child(scene, nullptr, "orderObject", {0, 0, -1});
    order->setActive(false);
    control->orderObject = order;
}

void buildBall(Scene& scene, GameObject* ball, GameObject* camera, PlayerControl* control) {
    auto* body = ball->addComponent<Rigidbody2D>();
    body->setMass(kBallMass);
    body->setGravityScale(kBallGravityScale);
    body->setLinearDrag(kBallLinearDrag);
    body->setContinuousCollision(true);
    body->setFreezeRotation(true);
    auto* circle = ball->addComponent<CircleCollider2D>();
    circle->setRadius(kBallRadius);
    circle->setBounciness(0.45f);
    circle->setFriction(0.1f);
    control->rgd = body;
    control->timeManager = ball->addComponent<TimeManager>();

    buildLives(scene, ball, control);
    buildAimAndMarkers(scene, camera, control);
    control->destroyEffectNormal = burst(scene, "destroyEffect", {Color::white(), Palette::gold, Color::hex(0xff8fb3)}, 18,
                                         6.0f, 0.22f, Shape::Star);
    control->destroyEffectAggression = burst(scene, "destroyEffectAgression",
                                            {Color::hex(0xff3b3b), Color::hex(0xff8a00), Palette::gold}, 26, 8.0f, 0.28f,
                                            Shape::Star, 0.7f);
    control->destroyGoldEffect = burst(scene, "destroyGoldEffect", {Palette::gold, Color::hex(0xffb400)}, 20, 6.0f, 0.24f);
    control->destroyEffectCastle = burst(scene, "destroyEffectCastle",
                                         {Color::hex(0x9aa0b8), Color::hex(0xc9cde8), Color::hex(0x6b7090)}, 14, 5.0f, 0.3f,
                                         Shape::RoundedRectangle, 0.8f);
    control->destroyEffect = control->destroyEffectNormal;
}

// A camera marker that keeps to the HUD band's lower edge, less `below` world units.
GameObject* underTheHud(Scene& scene, GameObject* camera, const char* name, Vec3 at, Canvas* ui, float below) {
    GameObject* marker = child(scene, camera, name, at);
    auto* edge = marker->addComponent<PlayAreaTop>();
    edge->canvas = ui;
    edge->bandHeight = HudBand::height;
    edge->below = below;
    return marker;
}

void buildCamera(Scene& scene, GameObject* camera, GameObject* ball, GameObject* canvas) {
    const float half = 8.0f; // the orthographic size
    GameObject* top = child(scene, camera, "camTop", {0, half, 10});
    GameObject* bottom = child(scene, camera, "camBottom", {0, -half, 10});
    Canvas* ui = canvas ? canvas->getComponent<Canvas>() : nullptr;
    // The ball is held under the HUD (its top a little below the band's edge), and enemies wake
    // and fire once their whole body is below it: what can hurt the ball is in sight.
    underTheHud(scene, camera, "ballTop", {0, half, 10}, ui, kBallRadius + 0.1f);
    underTheHud(scene, camera, "enemyactivepoint", {0, half - 2.0f, 10}, ui, kEnemyClearOfHud);
    // Bullets go once they leave the play column (the screen is 9 units wide at 9:16).
    child(scene, camera, "destroypointx1", {-4.25f, 0, 10});
    child(scene, camera, "destroypointx2", {4.25f, 0, 10});
    child(scene, camera, "destroypointy1", {0, -half - 0.6f, 10});
    child(scene, camera, "destroypointy2", {0, half + 0.6f, 10});
    child(scene, camera, "destroypointy2trnmnt", {0, half + 4.0f, 10});

    auto* mover = camera->addComponent<CamMover>();
    mover->target = ball;
    mover->offset = {0, kCameraLead, 0};
    mover->camTop = top;
    mover->camBottom = bottom;

    // The tracking probe meets the areas' "top" gates from the view's middle to just above its
    // top edge, so it cannot skip a gate however fast the camera climbs. It sits at the gates'
    // right end, in a strip bullets and enemies never reach and just inside the wall, so the
    // only colliders it meets are gates (and the ball, which belongs to no area).
    GameObject* probe = child(scene, camera, "areaProbe", {4.52f, half * 0.5f + 0.25f, 10});
    auto* pb = probe->addComponent<Rigidbody2D>();
    pb->setBodyType(BodyType2D::Kinematic);
    pb->setUseFullKinematicContacts(true);
    auto* pc = probe->addComponent<BoxCollider2D>();
    pc->setSize({0.08f, half + 0.5f});
    pc->setIsTrigger(true);
    probe->addComponent<AreaManager>();

    // The lower trigger hangs just below the view, so a checkpoint enters it as the lower edge
    // climbs past it.
    GameObject* lower = child(scene, camera, "camBottomTrigger", {0, -half - 1.5f, 10});
    auto* lb = lower->addComponent<Rigidbody2D>();
    lb->setBodyType(BodyType2D::Kinematic);
    lb->setUseFullKinematicContacts(true);
    auto* lc = lower->addComponent<BoxCollider2D>();
    lc->setSize({9.0f, 3.0f});
    lc->setIsTrigger(true);
    lower->addComponent<CamBottomControl>();

    // The walls ride with the camera, so the ball can never leave the column; as moving bodies
    // they are kept in step with the camera at every physics step.
    for (const char* name : {"leftBorder", "rightBorder"}) {
        GameObject* wall = scene.find(name);
        if (!wall) continue;
        wall->setParent(camera, true);
        auto* body = wall->addComponent<Rigidbody2D>();
        body->setBodyType(BodyType2D::Kinematic);
    }
}

void checkpoint(Scene& scene, GameObject* area, float uprightY) {
    GameObject* c = child(scene, area, "checkpoint", upright(0, uprightY));
    c->setLocalRotation(-90);
    auto* box = c->addComponent<BoxCollider2D>();
    box->setSize({1.0f, 0.2f});
    box->setIsTrigger(true);
}

void buildAreas(Scene& scene, LevelGenerator* gen) {
    // The start area has a floor under the ground, so the ball rests there before the first flick.
    if (GameObject* free = gen->freearea.get()) {
        GameObject* floor = child(scene, free, "floor", upright(0, -kAreaHeight * 0.5f + 4.25f));
        floor->setLocalRotation(-90);
        auto* box = floor->addComponent<BoxCollider2D>();
        box->setSize({kAreaWidth, 0.5f});
        box->setBounciness(0.3f);
        // Nothing holds the start area, so its gate is only a start line the ball flies through.
        if (GameObject* top = free->find("top"))
            if (auto* gate = top->getComponent<BoxCollider2D>()) gate->setIsTrigger(true);
        // Just above the ball's rest: the first climb takes the in-level buttons away.
        checkpoint(scene, free, -0.5f);
    }
    for (GameObject* a : {gen->enemyarea.get(), gen->bossarea.get(), gen->bossareaTournament.get(), gen->freeareaText.get(),
                          gen->buildingarea.get()})
        if (a) checkpoint(scene, a, -kAreaHeight * 0.5f);
}

void buildBullets(Scene& scene) {
    for (const char* name : {"bullet", "bossBullet"}) {
        GameObject* b = scene.findTemplate(name);
        if (!b) continue;
        b->addComponent<BulletMover>();
        // Light, so a bullet that hits the ball stings without shoving it off course.
        if (auto* body = b->getComponent<Rigidbody2D>()) body->setMass(0.1f);
    }
}

void spinTargets(BuildingManager* buildings) {
    if (!buildings) return;
    for (auto* list : {&buildings->buildings, &buildings->buildings2})
        for (const auto& b : *list) {
            GameObject* c = b.building.get();
            if (!c) continue;
            for (const auto& child : c->children())
                if (child->getComponent<BossTargetAI>() || child->getComponent<TargetAI>())
                    child->addComponent<RotateManager>()->rotationsPerMinute = 12;
        }
}

// The practice wall and the tutorial's enemy, in the world.
void buildTutorialWorld(Scene& scene, TutorialManager* tutorial) {
    // The wall the ball practises under, striped like a barrier.
    GameObject* block = child(scene, nullptr, "tutorialBlock", {0, 0.6f, -0.5f});
    auto* box = block->addComponent<BoxCollider2D>();
    box->setSize({kAreaWidth, 0.5f});
    box->setBounciness(0.3f);
    auto* bar = sprite(block, Shape::RoundedRectangle, {kAreaWidth - 0.4f, 0.5f}, Color::hex(0xd7263d), Color::hex(0xff6b6b));
    bar->outlineColor = Color::white();
    bar->outlineWidth = 0.05f;
    for (int i = 0; i < 8; ++i) {
        GameObject* stripe = child(scene, block, "stripe" + std::to_string(i), {-3.85f + 1.1f * i, 0, -0.05f});
        stripe->setLocalRotation(-35);
        sprite(stripe, Shape::Rectangle, {0.22f, 0.62f}, Color(255, 255, 255, 200), Color(255, 255, 255, 200));
    }
    block->setActive(false);
    tutorial->tutorialBlock = block;
    tutorial->onTutorialBlockPoint = child(scene, nullptr, "tutorialBlockPoint", {0, -3.5f, 0});

    // The tutorial's enemy patrols over the start area and never fires.
    GameObject* area = child(scene, nullptr, "enemyArea", {0, 0, 0});
    area->setActive(false);
    GameObject* left = child(scene, area, "leftMovePoint", {-2.6f, 2.2f, 0});
    GameObject* right = child(scene, area, "rightMovePoint", {2.6f, 2.2f, 0});
    GameObject* startMove = child(scene, area, "startMovePoint", {2.6f, 2.2f, 0});
    if (GameObject* tmpl = scene.findTemplate("enemy1")) {
        GameObject* e = GameObject::instantiate(tmpl, {0, 2.2f, 0}, 0, area);
        e->setName("tutorialEnemy");
        auto* ai = e->getComponent<EnemyAI>();
        ai->tutorial = true;
        ai->disableFire = true;
        ai->moveSpeed = 1.6f;
        ai->health = 1;
        ai->leftMovePoint = left;
        ai->rightMovePoint = right;
        ai->startMovePoint = startMove;
    }
    tutorial->enemyArea = area;
}

void buildTutorial(Scene& scene, TutorialManager* tutorial, GameObject* canvas, GameObject* infoCanvas) {
    buildTutorialWorld(scene, tutorial);

    // Hints over the play, on the tutorial panel.
    GameObject* panel = canvas->find("tutorialPanel");
    if (!panel) return;
    tutorial->holdText = panel->find("hold");
    tutorial->aimText = panel->find("aim");
    if (GameObject* a = tutorial->aimText.get()) a->setActive(false);
    // The pulsing ring sits round the ball resting on the start area's floor.
    GameObject* holdAnim = node(scene, panel, "holdAnim", {.pos = {0, -730}, .size = {200, 200}});
    auto* ring = holdAnim->addComponent<Image>();
    ring->shape = Shape::Ring;
    ring->ringThickness = 0.2f;
    ring->color = Color(255, 255, 255, 220);
    Tweens::scaleTo(holdAnim, {1.35f, 1.35f, 1}, 0.6f)->setEase(Ease::InOutSine)->setLoops(-1, LoopType::Yoyo);
    tutorial->holdAnim = holdAnim;
    GameObject* aimAnim = node(scene, panel, "aimAnim", {.pos = {0, -560}, .size = {90, 160}});
    auto* chevron = aimAnim->addComponent<Image>();
    chevron->shape = Shape::Triangle;
    chevron->setGradient(Palette::gold, Color::white());
    Tweens::localMoveTo(aimAnim, {0, 60, 0}, 0.5f)->setEase(Ease::OutSine)->setLoops(-1, LoopType::Yoyo);
    aimAnim->setActive(false);
    tutorial->aimAnim = aimAnim;
    GameObject* count = label(scene, panel, {.name = "aimTextVal", .text = "3",
                                             .place = {.pos = {0, 300}, .size = {300, 180}},
                                             .style = {.fontSize = 150, .color = Palette::gold}});
    count->setActive(false);
    tutorial->aimTextVal = count;
    // Just under the HUD band, on one line even on the narrowest canvas.
    GameObject* hit = label(scene, panel, {.name = "hitTheEnemyText", .text = "HIT THE ENEMY!",
                                           .place = {.anchor = {0.5f, 1.0f}, .pos = {0, -HudBand::height - 90}, .size = {880, 120}},
                                           .style = {.fontSize = 90, .color = Palette::gold}});
    Tweens::scaleTo(hit, {1.08f, 1.08f, 1}, 0.45f)->setEase(Ease::InOutSine)->setLoops(-1, LoopType::Yoyo);
    hit->setActive(false);
    tutorial->hitTheEnemyText = hit;
    tutorial->infoCanvas = infoCanvas;
}

void buildAggressionBar(Scene& scene, AggressionManager* aggression, GameObject* gameui) {
    if (!gameui) return;
    const Vec2 top{0.5f, 1.0f};
    GameObject* bar =
        slider(scene, gameui, "agressionSlider",
               {.anchor = top, .pos = {0, HudBand::barRow}, .size = {HudBand::barWidth, HudBand::barHeight}});
    bar->setActive(false);
    aggression->aggressionSlider = bar;
    GameObject* flame = node(scene, bar, "agressionObject", {.anchor = {1.0f, 0.5f}, .pos = {34, 0}, .size = {40, 40}});
    auto* img = flame->addComponent<Image>();
    img->shape = Shape::Star;
    img->setGradient(Color::hex(0xff3b3b), Palette::gold);
    flame->setActive(false);
    aggression->aggressionObject = flame;
    GameObject* maxAnim =
        label(scene, bar, {.name = "maxAnim", .text = "MAX!",
                           .place = {.anchor = {0.0f, 0.5f}, .pos = {-62, 0}, .size = {90, 30}},
                           .style = {.fontSize = 28, .color = Color::hex(0xff8a00)}});
    Tweens::scaleTo(maxAnim, {1.2f, 1.2f, 1}, 0.3f)->setLoops(-1, LoopType::Yoyo);
    maxAnim->setActive(false);
    aggression->maxAnim = maxAnim;
    addBurstTo(aggression->aggressionEffect.get(), {Color::hex(0xff3b3b), Color::hex(0xff8a00)}, 12, 5.0f, 0.3f,
               Shape::Star, 0.5f);
}

void buildParallax(Scene& scene, GameObject* camera) {
    // Faint stars drifting behind the play at a slower pace than the climb.
    struct Layer {
        const char* name;
        float effect;
        float z;
        int alpha;
        float size;
    };
    for (const Layer& l : {Layer{"parallaxFar", 0.8f, 27.0f, 40, 0.35f}, Layer{"parallaxNear", 0.55f, 26.0f, 60, 0.5f}}) {
        GameObject* layer = child(scene, nullptr, l.name, {0, 0, l.z});
        for (int i = 0; i < 26; ++i) {
            const float x = -4.2f + static_cast<float>((i * 37) % 85) / 10.0f;
            const float y = -12.0f + 2.2f * static_cast<float>(i) + static_cast<float>((i * 53) % 7) * 0.3f;
            GameObject* star = child(scene, layer, "star" + std::to_string(i), {x, y, 0});
            auto* s = sprite(star, Shape::Star, {l.size, l.size}, Color(255, 255, 255, static_cast<uint8_t>(l.alpha)),
                             Color(255, 255, 255, static_cast<uint8_t>(l.alpha)));
            s->starPoints = 4;
        }
        auto* p = layer->addComponent<Parallax>();
        p->cam = camera;
        p->parallaxEffect = l.effect;
    }
}

} // namespace

void buildGameplayContent(Scene& scene, GameObject* hubObj, GameObject* camera, GameObject* ball, GameObject* canvas) {
    auto* control = ball->getComponent<PlayerControl>();
    buildCamera(scene, camera, ball, canvas);
    buildBall(scene, ball, camera, control);
    buildAreas(scene, &manager<LevelGenerator>(hubObj));
    buildBullets(scene);
    spinTargets(&manager<BuildingManager>(hubObj));
    GameObject* infoCanvas = canvas->find("infoCanvas");
    buildTutorial(scene, &manager<TutorialManager>(hubObj), canvas, infoCanvas);
    buildAggressionBar(scene, &manager<AggressionManager>(hubObj), infoCanvas ? infoCanvas->find("gameui") : nullptr);
    buildParallax(scene, camera);
    // Hit feedback of the hub's own effects: a short burst that clears itself.
    auto& hub = manager<GlobalVariables>(hubObj);
    addBurstTo(hub.injuryEffect.get(), {Color::hex(0xff3b3b), Color::hex(0xff8a8a)}, 6, 2.5f, 0.18f, Shape::Circle, 0.4f);
    addBurstTo(hub.flagEffect.get(), {Color::hex(0xff4f8b), Palette::gold, Color::white()}, 30, 7.0f, 0.3f,
               Shape::Triangle, 0.9f);
}

} // namespace zumbrel
