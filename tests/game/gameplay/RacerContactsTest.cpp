// The ball and the race opponents meet the level by one set of rules: what a contact was is
// decided once (level_play::meetCollision, meetTrigger) and handed to the racer's own handler.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/gameplay/LevelPlay.h"

using namespace zumbrel;
using namespace zumbrel::level_play;

namespace {

// Every handler appends an entry to met in call order, so a test can check which handler ran, how
// often and with which object. A bonus entry carries no name because takeBonus gets no object.
struct FakeRacer : Racer {
    std::vector<std::string> met;
    void hitByBullet(GameObject* o) override { met.push_back("bullet:" + o->name()); }
    void hitEnemy(GameObject* o) override { met.push_back("enemy:" + o->name()); }
    void hitBreakable(GameObject* o) override { met.push_back("breakable:" + o->name()); }
    void collect(GameObject* o) override { met.push_back("collect:" + o->name()); }
    void takeBonus() override { met.push_back("bonus"); }
    void breakGun(GameObject* o) override { met.push_back("gun:" + o->name()); }
    void breakCastlePiece(GameObject* o) override { met.push_back("castle:" + o->name()); }
};

// A racer that leaves the bonus to the ball, as an opponent does.
struct NoBonusRacer : FakeRacer {
    // Goes past FakeRacer's override to Racer's own takeBonus, so a bonus leaves no entry in met.
    void takeBonus() override { Racer::takeBonus(); }
};

} // namespace

TEST(RacerContacts, EachTagReachesItsHandler) {
    Scene scene("contacts");
    struct Case {
        const char* tag;
        const char* expected;
    };
    // Three tags share hitEnemy; "wall" has no handler, so its expected text is empty.
    const Case cases[] = {
        {"bullet", "bullet:o"},         {"enemy", "enemy:o"},         {"enemyboss", "enemy:o"},
        {"castleking", "enemy:o"},      {"breakable", "breakable:o"}, {"collectable", "collect:o"},
        {"bonus", "bonus"},             {"wall", ""},
    };
    for (const Case& c : cases) {
        GameObject* o = scene.createObject("o");
        o->setTag(c.tag);
        // A fresh racer per row keeps entries of earlier tags out of met.
        FakeRacer racer;
        Collision2D hit;
        hit.gameObject = o;
        meetCollision(racer, hit);
        // front() on an empty vector is undefined, so no contact is turned into "" first, which is
        // what the "wall" row expects.
        const std::string got = racer.met.empty() ? "" : racer.met.front();
        EXPECT_EQ(got, c.expected) << c.tag;
        // The comparison above sees only the first entry; this one catches a contact handed to two
        // handlers.
        EXPECT_LE(racer.met.size(), 1u) << c.tag;
    }
}

TEST(RacerContacts, ASpikeHurtsWhateverItsObjectIsTaggedAndANullContactIsNothing) {
    Scene scene("contacts");
    GameObject* block = scene.createObject("block");
    block->setTag("breakable");
    // The spike is a separate object under the block, so the hit below names the block as its
    // object but carries the spike's collider. The collider decides the outcome, while the handler
    // still receives the block, hence "bullet:block" and not "breakable:block".
    GameObject* spike = scene.createObject("triangle3", block);
    auto* spikeCollider = spike->addComponent<BoxCollider2D>();
    FakeRacer racer;
    Collision2D hit;
    hit.gameObject = block;
    hit.collider = spikeCollider;
    meetCollision(racer, hit);
    EXPECT_EQ(racer.met, std::vector<std::string>{"bullet:block"});

    // Neither empty contact may add to met, so the size stays at the one entry from the spike.
    meetCollision(racer, Collision2D{});
    meetTrigger(racer, nullptr);
    EXPECT_EQ(racer.met.size(), 1u);
}

TEST(RacerContacts, TriggersBreakGunAndCastlePiecesOnly) {
    Scene scene("contacts");
    FakeRacer racer;
    // "breakable" is answered in a collision but not in a trigger, so the third piece adds
    // nothing.
    for (const char* tag : {"breakablegun", "breakablecastle", "breakable"}) {
        GameObject* piece = scene.createObject(tag);
        piece->setTag(tag);
        meetTrigger(racer, piece->addComponent<BoxCollider2D>());
    }
    EXPECT_EQ(racer.met, (std::vector<std::string>{"gun:breakablegun", "castle:breakablecastle"}));

    NoBonusRacer opponent;
    GameObject* bonus = scene.createObject("bonus");
    bonus->setTag("bonus");
    Collision2D hit;
    hit.gameObject = bonus;
    // The same contact gives FakeRacer a "bonus" entry in the tag table.
    meetCollision(opponent, hit);
    EXPECT_TRUE(opponent.met.empty());
}
