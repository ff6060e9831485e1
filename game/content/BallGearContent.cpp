/*
 * Builds the boosters' rigs and the armor rings as children of the ball and returns them hidden. A
 * weapon rig has an outer holder that is switched on and off, then for the circling weapons a
 * spinning pivot, then the blades with their bodies and trigger boxes. BoosterBlade serves at each
 * of these levels, told apart by its fields: it strikes on a blade, spins on a pivot and stays
 * upright on a holder.
 */
#include "game/content/BallGearContent.h"

#include <cmath>
#include <string>

#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/ContentKit.h"
#include "game/content/EconomyKit.h"
#include "game/content/UiKit.h"
#include "game/rewards/BoosterBlade.h"

namespace zumbrel::ball_gear {

namespace {

using economy_kit::armorColor;

GameObject* worldChild(Scene& scene, GameObject* parent, const std::string& name, Vec3 local) {
    return ContentKit::child(scene, parent, name, local);
}

SpriteRenderer* worldSprite(GameObject* obj, Shape shape, Vec2 size, Color bottom, Color top) {
    return ContentKit::sprite(obj, shape, size, bottom, top);
}

// A weapon piece that hits what it sweeps into. Its holder is marked a free area so that the
// camera's area probe, which takes any other body it meets for an area's gate, passes over it.
GameObject* blade(Scene& scene, GameObject* holder, const std::string& name, Vec3 local, Vec2 hitBox) {
    // For the knives and the mallet the holder passed in is the spinning pivot, not the outer
    // object, so the tag lands on the blade's direct parent.
    holder->setTag("freearea");
    GameObject* b = worldChild(scene, holder, name, local);
    // Knives and the mallet's head carry this tag as well, so code that looks for a spear treats
    // all these weapons alike.
    b->setTag("spear");
    auto* rb = b->addComponent<Rigidbody2D>();
    // A kinematic body is not pushed by forces, so a hit cannot knock the weapon off its place.
    // Full contacts let it also meet bodies that are not dynamic.
    rb->setBodyType(BodyType2D::Kinematic);
    rb->setUseFullKinematicContacts(true);
    auto* box = b->addComponent<BoxCollider2D>();
    box->setSize(hitBox);
    box->setIsTrigger(true);
    b->addComponent<BoosterBlade>();
    return b;
}

void spearLook(Scene& scene, GameObject* b, float length) {
    // With length 0.9 the shaft runs from −0.57 to 0.33 and the tip from 0.27 to 0.63. The tip's
    // smaller z puts it in front, so it covers the joint.
    GameObject* shaft = worldChild(scene, b, "shaft", {0, -0.12f, 0.1f});
    worldSprite(shaft, Shape::RoundedRectangle, {0.12f, length}, Color::hex(0xa8652e), Color::hex(0xd99a5b));
    GameObject* tip = worldChild(scene, b, "tip", {0, length * 0.5f, 0.05f});
    auto* s = worldSprite(tip, Shape::Triangle, {0.3f, 0.36f}, Color::hex(0x8d98c4), Color::hex(0xf2f5ff));
    s->outlineColor = Color(255, 255, 255, 160);
    s->outlineWidth = 0.02f;
}

} // namespace

InGame buildInGameBoosters(Scene& scene, GameObject* ball) {
    InGame g{};
    // Spear: points up from the ball and strikes what the ball flies into.
    g.spear = worldChild(scene, ball, "inGameSpear", {0, 0, -0.1f});
    // The box covers 0.55 to 1.55 above the ball's centre, so it begins just outside the armor
    // ring, whose radius is 0.51.
    GameObject* s = blade(scene, g.spear, "spearBlade", {0, 1.05f, 0}, {0.32f, 1.0f});
    spearLook(scene, s, 0.9f);
    // Twin spear: two spears fanned out, a wider strike.
    g.twSpear = worldChild(scene, ball, "inGametwSpear", {0, 0, -0.1f});
    for (int i = 0; i < 2; ++i) {
        const float side = i ? 1.0f : -1.0f;
        GameObject* b = blade(scene, g.twSpear, i ? "spearRight" : "spearLeft", {side * 0.5f, 0.95f, 0}, {0.32f, 0.95f});
        // The left spear turns by +20 degrees and the right one by −20, so both tips lean
        // outwards.
        b->setLocalRotation(-side * 20.0f);
        spearLook(scene, b, 0.85f);
    }
    // Twin knives: two blades circling the ball, cutting whatever comes near and bullets too.
    g.twKnive = worldChild(scene, ball, "inGametwKnive", {0, 0, -0.1f});
    GameObject* orbit = worldChild(scene, g.twKnive, "orbit", {0, 0, 0});
    // The spin needs this inner pivot because the holder gets its own upright BoosterBlade at the
    // end. The pivot itself does not hit; its knives do. At 320 degrees a second a turn takes
    // 1.125 s.
    orbit->addComponent<BoosterBlade>()->spinDegreesPerSecond = 320;
    orbit->getComponent<BoosterBlade>()->hits = false;
    for (int i = 0; i < 2; ++i) {
        GameObject* k = blade(scene, orbit, i ? "knife2" : "knife1", {i ? 1.1f : -1.1f, 0, 0}, {0.36f, 0.8f});
        // Half a turn for the left knife makes both point the way they travel in a
        // counter-clockwise spin, with the grips trailing.
        k->setLocalRotation(i ? 0.0f : 180.0f);
        GameObject* look = worldChild(scene, k, "steel", {0, 0.06f, 0});
        auto* ks = worldSprite(look, Shape::Capsule, {0.26f, 0.74f}, Color::hex(0x8d98c4), Color::hex(0xf2f5ff));
        ks->outlineColor = Color(255, 255, 255, 170);
        ks->outlineWidth = 0.02f;
        GameObject* grip = worldChild(scene, k, "grip", {0, -0.38f, 0.05f});
        worldSprite(grip, Shape::RoundedRectangle, {0.16f, 0.24f}, Palette::ink, Palette::panelTop);
    }
    // Mallet: a heavy mallet swung round the ball; slower than the knives, with a big head.
    g.mallet = worldChild(scene, ball, "inGamemusta", {0, 0, -0.1f});
    GameObject* swing = worldChild(scene, g.mallet, "swing", {0, 0, 0});
    swing->addComponent<BoosterBlade>()->spinDegreesPerSecond = -220;
    swing->getComponent<BoosterBlade>()->hits = false;
    GameObject* handle = worldChild(scene, swing, "handle", {0, 0.8f, 0.1f});
    worldSprite(handle, Shape::RoundedRectangle, {0.14f, 0.8f}, Color::hex(0xa8652e), Color::hex(0xd99a5b));
    // Only the head strikes; the handle is just a sprite. The handle ends at 1.2 and the head's
    // sprite starts at 1.1, so they overlap without a gap.
    GameObject* head = blade(scene, swing, "head", {0, 1.35f, 0}, {0.95f, 0.55f});
    auto* hs = worldSprite(head, Shape::RoundedRectangle, {0.9f, 0.5f}, Color::hex(0x6b7396), Color::hex(0xe6ebff));
    hs->outlineColor = Color(255, 255, 255, 170);
    hs->outlineWidth = 0.03f;
    // Protectors: their companions' flying and firing come with the protectors themselves.
    auto drone = [&](const std::string& name, Color a, Color b) {
        GameObject* d = worldChild(scene, ball, name, {0, -1.2f, -0.1f});
        GameObject* wings = worldChild(scene, d, "wings", {0, 0, 0.05f});
        worldSprite(wings, Shape::Capsule, {0.9f, 0.22f}, Color::hex(0x8d98c4), Color::hex(0xf2f5ff));
        GameObject* body = worldChild(scene, d, "body", {0, 0, 0});
        auto* bs = worldSprite(body, Shape::Circle, {0.5f, 0.5f}, a, b);
        bs->outlineColor = Color::white();
        bs->outlineWidth = 0.03f;
        return d;
    };
    g.protector = drone("inGameProtector", Palette::blue, Palette::blueTop);
    g.protector2 = drone("inGameProtector2", Palette::pink, Palette::pinkTop);
    for (GameObject* o : {g.spear, g.twSpear, g.twKnive, g.mallet, g.protector, g.protector2}) {
        // As a child of the ball a holder would turn with it; upright is meant for that. Setting
        // hits to false leaves the striking to the blades underneath.
        auto* keep = o->addComponent<BoosterBlade>();
        keep->hits = false;
        keep->upright = true;
        o->setActive(false);
    }
    return g;
}

std::vector<GameObject*> buildArmorItems(Scene& scene, GameObject* ball, int count) {
    std::vector<GameObject*> out;
    for (int i = 0; i < count; ++i) {
        // Index 0 is level 2, so the armor of a level is found at level − 2. A count of zero gives
        // an empty list.
        const int lvl = i + 2;
        const Color c = armorColor(lvl);
        GameObject* a = worldChild(scene, ball, "armorItem" + std::to_string(lvl), {0, 0, -0.05f});
        auto* ring = worldSprite(a, Shape::Ring, {1.02f, 1.02f}, c.scaled(0.75f), c);
        ring->ringThickness = 0.2f + 0.012f * static_cast<float>(lvl);
        ring->outlineColor = Color(255, 255, 255, 150);
        ring->outlineWidth = 0.02f;
        // Integer division adds a stud every second level: two for levels 2 and 3, three for
        // levels 4 and 5.
        const int studs = 2 + i / 2;
        for (int k = 0; k < studs; ++k) {
            // The first stud sits at 90 degrees, the top, and the rest follow evenly: three studs
            // stand at 90, 210 and 330.
            const float ang = 3.14159265f * (0.5f + 2.0f * static_cast<float>(k) / static_cast<float>(studs));
            GameObject* s = worldChild(scene, a, "stud" + std::to_string(k),
                                       {std::cos(ang) * 0.5f, std::sin(ang) * 0.5f, -0.01f});
            auto* ss = worldSprite(s, Shape::Star, {0.2f, 0.2f}, Color::white(), c);
            ss->starPoints = 4;
        }
        a->setActive(false);
        out.push_back(a);
    }
    return out;
}

} // namespace zumbrel::ball_gear
