#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <set>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/GameplayContent.h"
#include "game/content/UiKit.h"
#include "game/flow/AutoPlayer.h"
#include "game/gameplay/PlayFixture.h"

using namespace zumbrel;
using zumbrel::test::PlayFixture;

namespace {

// Everything of the in-level overlay that stays on screen during play; the rarely shown ones
// (booster, fuel and rank buttons, the aggression bar with its flame and MAX sign) are shown for
// the test, since they share the band with the rest when they do show.
const char* const kBandItems[] = {
    "goldButton",          "shieldButton",       "mainsettingsButton",  "mainEggArea",
    "progressarea",        "scoreBox",           "bonusBox",            "agressionSlider",
    "agressionObject",     "maxAnim",            "quitAction",          "inGameSkinButton",
    "inGameSpinnerButton", "openGoldenPathPanel", "openBoosterBuyPanel", "inGameboosterButton",
    "fuelGButton",         "rankButtonInGame",
};

struct Screen {
    int w, h;
    const char* name;
};
// The supported shapes: the reference phone, tall phones and a tablet.
const Screen kScreens[] = {{540, 960, "9:16"}, {540, 1170, "9:19.5"}, {432, 960, "9:20"}, {768, 1024, "3:4"}};

bool overlap(const Rect& a, const Rect& b) {
    const float eps = 0.5f; // touching edges are fine
    return a.x < b.xMax() - eps && b.x < a.xMax() - eps && a.y < b.yMax() - eps && b.y < a.yMax() - eps;
}

class HudBandTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        startLevel(3);
        // The level's award shows once play begins (the start paths show it).
        for (const char* name : {"awardPanel", "environmentPanel"})
            if (GameObject* o = scene->find(name)) o->setActive(true);
        for (const char* name : kBandItems)
            if (GameObject* o = scene->find(name)) o->setActive(true);
    }
    void TearDown() override {
        Input::setScreenSize(540, 960);
        PlayFixture::TearDown();
    }
    float scaleFactor() { return scene->find("canvas")->getComponent<Canvas>()->scaleFactor(); }
    // Screen y (pixels from the bottom) of the band's lower edge.
    float bandBottom() { return static_cast<float>(Input::screenHeight()) - HudBand::height * scaleFactor(); }
    Rect rectOf(const char* name) {
        GameObject* o = scene->find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->getComponent<RectTransform>()->screenRect() : Rect{};
    }
};

} // namespace

TEST_F(HudBandTest, TheHudKeepsToTheTopBandWithoutOverlapsOnEverySupportedScreen) {
    for (const Screen& s : kScreens) {
        Input::setScreenSize(s.w, s.h);
        runner->step();
        const float bottom = bandBottom();
        std::vector<Rect> rects;
        for (const char* name : kBandItems) {
            ASSERT_TRUE(shown(name)) << name;
            const Rect r = rectOf(name);
            EXPECT_GE(r.y, bottom - 0.5f) << name << " reaches below the band on " << s.name;
            EXPECT_GE(r.x, -0.5f) << name << " leaves the screen on " << s.name;
            EXPECT_LE(r.xMax(), s.w + 0.5f) << name << " leaves the screen on " << s.name;
            rects.push_back(r);
        }
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(overlap(rects[i], rects[j]))
                    << kBandItems[i] << " overlaps " << kBandItems[j] << " on " << s.name;
    }
}

TEST_F(HudBandTest, ALockedAreaHoldsItsEnemiesBelowTheBandOnEverySupportedScreen) {
    drag({0, 300});
    runner->runSeconds(1.0);
    ASSERT_NE(hub().currentArea.get(), nullptr);
    Camera* cam = Camera::main(scene.get());
    for (const Screen& s : kScreens) {
        Input::setScreenSize(s.w, s.h);
        runner->step();
        int seen = 0;
        for (const auto& e : hub().currentArea->getComponent<AreaManager>()->enemies) {
            if (!e) continue;
            ++seen;
            // The body's top, not only its middle, stays clear of the band.
            const float top = cam->worldToScreen(e->position() + Vec3{0, 0.5f, 0}).y;
            EXPECT_LT(top, bandBottom()) << e->name() << " is under the HUD on " << s.name;
        }
        EXPECT_GT(seen, 0);
    }
}

TEST_F(HudBandTest, TheBallAndEveryShotStayBelowTheBandOnEverySupportedScreen) {
    // A player's fight, on each screen shape: the ball never climbs under the HUD, and no bullet
    // starts under it (an enemy there holds its fire until it is in sight).
    hub().playerLife = 1000000;
    Camera* cam = Camera::main(scene.get());
    AutoPlayer::setEnabled(*scene, true);
    for (const Screen& s : kScreens) {
        Input::setScreenSize(s.w, s.h);
        enterLevel(3);
        std::set<const GameObject*> seen;
        float highestBall = -1e9f;
        int shots = 0;
        for (int frame = 0; frame < 60 * 12; ++frame) {
            runner->step();
            const float band = bandBottom();
            const float ballTop = cam->worldToScreen(hub().player->position() + Vec3{0, kBallRadius, 0}).y;
            highestBall = std::max(highestBall, ballTop - band);
            EXPECT_LT(ballTop, band) << "the ball under the HUD on " << s.name << " at frame " << frame
                                     << " state " << hub().currentState << " camlock " << hub().camlock
                                     << " ball " << hub().player->position().y << " cam "
                                     << cam->gameObject()->position().y;
            for (const auto& child : hub().levelGenerator->spawnAreaBullets->children()) {
                const GameObject* b = child.get();
                if (!b->activeInHierarchy() || !b->compareTag("bullet") || !seen.insert(b).second) continue;
                ++shots;
                // One frame of flight at most from the muzzle, which is inside the enemy's body.
                EXPECT_LT(cam->worldToScreen(b->position()).y, band + 10)
                    << b->name() << " was fired from under the HUD on " << s.name;
            }
        }
        EXPECT_GT(shots, 0) << "nothing was fired on " << s.name;
    }
    AutoPlayer::setEnabled(*scene, false);
}

namespace {
// Hue in degrees (0 to 360) of a colour.
float hue(Color c) {
    const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    if (d <= 0) return 0;
    float h = mx == r ? std::fmod((g - b) / d, 6.0f) : mx == g ? (b - r) / d + 2 : (r - g) / d + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
}
float hueGap(Color a, Color b) {
    const float d = std::abs(hue(a) - hue(b));
    return std::min(d, 360 - d);
}
} // namespace

TEST_F(HudBandTest, CaptionsOverPlayStayBelowTheBandAndOnScreen) {
    // The level-1 go-up hint, the level-won caption and the tutorial's three captions.
    const char* const captions[] = {"goup", "victoryAnim", "hitTheEnemyText", "hold", "aim"};
    for (const char* name : captions) {
        GameObject* o = scene->find(name);
        ASSERT_NE(o, nullptr) << name;
        for (GameObject* p = o; p; p = p->parent()) p->setActive(true);
    }
    for (const Screen& s : kScreens) {
        Input::setScreenSize(s.w, s.h);
        runner->step();
        for (const char* name : captions) {
            const Rect r = rectOf(name);
            EXPECT_LE(r.yMax(), bandBottom() + 0.5f) << name << " reaches into the HUD band on " << s.name;
            EXPECT_GE(r.x, -0.5f) << name << " is wider than the screen on " << s.name;
            EXPECT_LE(r.xMax(), s.w + 0.5f) << name << " is wider than the screen on " << s.name;
        }
    }
}

TEST_F(HudBandTest, BulletsAreNeverCoinColoured) {
    for (const char* name : {"bullet", "bossBullet"}) {
        GameObject* t = scene->findTemplate(name);
        ASSERT_NE(t, nullptr) << name;
        auto* look = t->getComponent<SpriteRenderer>();
        ASSERT_NE(look, nullptr) << name;
        for (Color coin : {Palette::orange, Palette::gold})
            EXPECT_GT(hueGap(look->color, coin), 60.0f) << name << " is the coin's colour";
        // A dark rim, where the coin has a light one.
        const Color rim = look->outlineColor;
        EXPECT_LT(rim.r + rim.g + rim.b, 3 * 100) << name;
    }
}
