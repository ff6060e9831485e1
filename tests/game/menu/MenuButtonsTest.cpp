/*
 * Runs the menu and its panels the way a player would and checks three things after each act: what
 * is shown, what the store holds and which screen the game reports. The fixture brings the game
 * past its first launch to a settled menu. A test then clicks a visible button or invokes an
 * operation registered under "GameButtonManager", which works even where no button is on show.
 * State is read back through hub(), the store, the log and the recorded events. Timed effects need
 * the runner to advance first, so waits stand between an act and its check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/online/RankManager.h"
#include "platform/LocalAdNetwork.h"
#include "game/GameFixture.h"
#include "game/flow/GameStateReport.h"
#include "game/core/PermData.h"
#include "game/gameplay/GoldManager.h"
#include "game/menu/GameButtonManager.h"
#include "game/menu/UpgradeManager.h"
#include "game/menu/BoosterShop.h"
#include "game/menu/ConsentRateDialogs.h"
#include "game/menu/SettingsScreen.h"
#include "game/menu/SkinScreen.h"

using namespace zumbrel;
using zumbrel::test::GameFixture;

namespace {

// Prefix for the panels under menuScreens. Objects elsewhere, such as startPanel or the skin
// screens, are looked up by their own path without it.
constexpr const char* kMenu = "canvas/menuScreens/";

class MenuButtonsTest : public GameFixture {
protected:
    // The base set-up has to come first, since runner, scene and services are used right after it.
    // The relaunch comes only after five seconds, so that the first launch has run before the
    // second one begins. The ad is closed last, because it appears during the second start.
    void SetUp() override {
        GameFixture::SetUp();
        runner->runSeconds(5);  // the first launch is the tutorial's
        relaunch();
        runner->runSeconds(5);
        ASSERT_EQ(currentScreen(*scene), "menu");
        services->ads->closeShown();  // the start-up's app-open ad: back would close it first
        runner->step();
    }
    // Clicks the button as a finger would: only when it is shown.
    bool press(const std::string& path) {
        // A missing object, a hidden one and one without a Button all give false, so a test that
        // asserts on the result stops there instead of clicking something the player could not
        // reach.
        GameObject* o = scene->find(path);
        Button* b = o && o->activeInHierarchy() ? o->getComponent<Button>() : nullptr;
        if (!b) return false;
        b->click();
        return true;
    }

    // Both accessors go through hub() on each call. A test that relaunches should call them again
    // rather than keep a reference from before the relaunch.
    GameButtonManager& buttons() { return *hub().gameButtonManager; }
    PermData& perm() { return *hub().permData; }
    bool invoke(const std::string& op, const HandlerRegistry::Args& args = {}) {
        return HandlerRegistry::invoke("GameButtonManager", op, args);
    }
    // Takes a path relative to menuScreens; a full path starting with "canvas/" belongs in shown()
    // instead.
    bool menuShown(const std::string& path) { return shown((std::string(kMenu) + path).c_str()); }
    // Also called while the settings are closed, to plant text before they open, so the lookup has
    // to reach objects that are not active.
    InputField& nickField() {
        GameObject* f = scene->find(std::string(kMenu) + "settingsArea/card/nickBox/settingsNickAreaField");
        EXPECT_NE(f, nullptr);
        return *f->getComponent<InputField>();
    }
    // One step follows the key, so a check right after this call sees what that single frame did
    // with it. A handler that needed a second frame would fail the tests.
    void pressBack() {
        Input::pressBack();
        runner->step();
    }
    // The optional keeps a key that was never written apart from a stored 0: comparing an empty
    // optional with 0 fails, so a toggle that forgot to save is noticed.
    std::optional<int64_t> storedInt(const char* key) { return services->store->getInt(key); }
};

} // namespace

// The menu and the level have separate quit questions, quitpanelMain and quitpanel. The second
// press must close the first without bringing up the other.
TEST_F(MenuButtonsTest, BackKeyOnTheMenuAsksToQuitAndBackAgainStays) {
    pressBack();  // handled in the very frame of the press
    EXPECT_TRUE(menuShown("quitpanelMain")) << "with nothing open, back asks to quit";
    pressBack();
    EXPECT_FALSE(menuShown("quitpanelMain"));
    EXPECT_FALSE(menuShown("quitpanel"));
    EXPECT_EQ(currentScreen(*scene), "menu");
}

// Back must undo exactly one thing per press. For each panel that means the panel closes while the
// quit question stays away, and for stacked panels that the one opened last goes first.
TEST_F(MenuButtonsTest, BackKeyOnTheMenuClosesTheTopmostPanelFirst) {
    // Each panel as its menu button opens it, then back: the panel goes, the menu stays.
    struct Case {
        const char* button;  // the menu's button that opens it
        // A function rather than a pointer, so the panel is looked up after its button has been
        // pressed, not when the table is built.
        std::function<GameObject*()> panel;
    };
    const Case cases[] = {
        {"RankManager.rankButtonClickAction", [&] { return hub().rankManager->nickArea.get(); }},
        {"menuButton2", [&] { return hub().skinScreen->newSkinPanel.get(); }},
        {"startPanel/openBoosterBuyPanel", [&] { return hub().boosterShop->boosterBuyArea.get(); }},
        {"mainsettingsButton", [&] { return hub().settingsScreen->settingsArea.get(); }},
    };
    for (const Case& c : cases) {
        // "Component.operation" where the button is switched off remotely in these tests.
        const std::string b = c.button;
        // The dot decides how the case is opened. "RankManager.rankButtonClickAction" has it at
        // index 11, giving component "RankManager" and operation "rankButtonClickAction";
        // "menuButton2" has none and is pressed as a visible button.
        const size_t dot = b.find('.');
        if (dot != std::string::npos) ASSERT_TRUE(HandlerRegistry::invoke(b.substr(0, dot), b.substr(dot + 1))) << b;
        else ASSERT_TRUE(press(b)) << b;
        runner->runSeconds(1);  // the panel's entrance
        GameObject* panel = c.panel();
        ASSERT_NE(panel, nullptr) << c.button;
        // Without this check the test could pass on a panel that never opened, since the later
        // check only wants it to be inactive.
        ASSERT_TRUE(panel->activeInHierarchy()) << c.button;
        pressBack();
        EXPECT_FALSE(panel->activeInHierarchy()) << "back leaves the panel of " << c.button << " open";
        // Catches a single press being handled twice, once by the panel and once by the menu
        // beneath it.
        EXPECT_FALSE(menuShown("quitpanelMain")) << c.button;
        EXPECT_EQ(currentScreen(*scene), "menu");
        runner->runSeconds(0.5);
    }
    // Stacked: the quit question over the settings goes first, then the settings.
    ASSERT_TRUE(invoke("showSettingsPanel"));
    runner->runSeconds(1);
    ASSERT_TRUE(invoke("showQuitPanelMain"));
    runner->runSeconds(1);
    // The settings were opened first and the question second, so the first press takes the
    // question and the next one the settings.
    pressBack();
    EXPECT_FALSE(menuShown("quitpanelMain"));
    pressBack();
    EXPECT_FALSE(menuShown("settingsArea"));
}

// In a level the same key toggles quitpanel instead of quitpanelMain. Closing the question keeps
// the level running; only quitYes leaves it, after which the player object is hidden.
TEST_F(MenuButtonsTest, BackKeyInALevelOpensAndClosesTheLevelQuitDialog) {
    ASSERT_TRUE(invoke("startButton"));
    runner->step();
    ASSERT_EQ(currentScreen(*scene), "level");
    pressBack();
    EXPECT_TRUE(menuShown("quitpanel"));
    pressBack();
    EXPECT_FALSE(menuShown("quitpanel"));
    EXPECT_EQ(currentScreen(*scene), "level");
    // The in-level button asks the same question; confirming it leaves the level.
    EXPECT_TRUE(HandlerRegistry::invoke("GameButtonManager", "quitAction"));
    EXPECT_TRUE(menuShown("quitpanel"));
    ASSERT_TRUE(invoke("quitYes"));
    runner->step();
    EXPECT_FALSE(menuShown("quitpanel"));
    EXPECT_FALSE(shown("player"));
}

// The menu leads to the upgrade screen by its own button, whatever the start bar does; the
// screen then offers START and an X that goes back to the menu.
TEST_F(MenuButtonsTest, TheMenusArmorButtonOpensTheUpgradeScreenAndItsXComesBack) {
    // Only the horizontal extents are compared: the buttons count as apart when one ends strictly
    // left of where the other begins. Edges that merely touch fail the check.
    const Rect boost = scene->find("startPanel/openBoosterBuyPanel")->getComponent<RectTransform>()->screenRect();
    const Rect armor = scene->find("startPanel/showUpgradeAreaFromMenu")->getComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(armor.xMax() < boost.x || boost.xMax() < armor.x) << "ARMOR lies on BOOST";
    ASSERT_TRUE(press("startPanel/showUpgradeAreaFromMenu"));
    runner->runSeconds(1);
    GameObject* area = buttons().upgradeArea.get();
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(area->activeInHierarchy());
    UpgradeManager& up = *hub().upgradeManager;
    // The upgrade area holds buttons for several ways of entering it. Coming from the menu, START
    // and the X must show, while the in-game and next-level buttons stay hidden.
    EXPECT_TRUE(up.startButton->activeInHierarchy());
    ASSERT_TRUE(up.closeButton->activeInHierarchy()) << "no way back to the menu";
    EXPECT_FALSE(up.startButtonInGame->activeInHierarchy());
    EXPECT_FALSE(up.startButtonNextLevel->activeInHierarchy());
    up.closeButton->getComponent<Button>()->click();
    runner->runSeconds(0.5);
    EXPECT_FALSE(area->activeInHierarchy());
    EXPECT_EQ(currentScreen(*scene), "menu");
    EXPECT_TRUE(shown("startPanel"));
}

// "Player" is the name given to someone without a nick, so the field shows it as empty, while a
// chosen name such as "Zed" appears as saved.
TEST_F(MenuButtonsTest, SettingsShowTheNickExceptTheStandInName) {
    struct Case {
        const char* saved;
        const char* field;
    } cases[] = {{"Player", ""}, {"Zed", "Zed"}, {"", ""}};
    for (const Case& c : cases) {
        perm().setNick(c.saved);
        // Text planted before opening proves that the panel overwrites the field. Without it, the
        // two cases that expect an empty field could pass on a field nobody had touched.
        nickField().setText("left over");
        ASSERT_TRUE(invoke("showSettingsPanel"));
        EXPECT_TRUE(menuShown("settingsArea"));
        EXPECT_EQ(nickField().text, c.field) << "saved nick '" << c.saved << "'";
        ASSERT_TRUE(invoke("closeSettingsPanel"));
        EXPECT_FALSE(menuShown("settingsArea"));
    }
}

// Trimming happens on saving: "  Ace  " becomes "Ace" both in memory and in the store, and
// nickEntered is set to 1 along with it.
TEST_F(MenuButtonsTest, ContinueSavesTheTrimmedNick) {
    ASSERT_TRUE(invoke("showSettingsPanel"));
    nickField().setText("  Ace  ");
    ASSERT_TRUE(invoke("settingsContinue"));
    EXPECT_EQ(perm().nick, "Ace");
    EXPECT_EQ(services->store->getString("nick"), "Ace");
    EXPECT_EQ(storedInt("nickEntered"), 1);
    EXPECT_FALSE(menuShown("settingsArea"));
    EXPECT_TRUE(log.contains("**NEW Nick: Ace"));

    // An empty field changes nothing.
    ASSERT_TRUE(invoke("showSettingsPanel"));
    nickField().setText("");
    ASSERT_TRUE(invoke("settingsContinue"));
    EXPECT_EQ(perm().nick, "Ace");
}

// Differs from the empty field, which keeps the old nick. Four spaces count as input, and trimming
// them leaves an empty string that replaces "Zed".
TEST_F(MenuButtonsTest, ANickOfOnlySpacesIsSavedEmptyAndBecomesPlayerAtTheNextStart) {
    perm().setNick("Zed");
    ASSERT_TRUE(invoke("showSettingsPanel"));
    nickField().setText("    ");
    ASSERT_TRUE(invoke("settingsContinue"));
    EXPECT_EQ(perm().nick, "");
    EXPECT_EQ(services->store->getString("nick"), "");
    // The empty nick lasts only until the next start, which puts "Player" in its place and writes
    // that back to the store.
    relaunch();
    runner->runSeconds(5);
    EXPECT_EQ(hub().permData->nick, "Player");
    EXPECT_EQ(services->store->getString("nick"), "Player");
}

// Each setting is 1 for on and 0 for off, and its off icon shows while the value is 0. The toggles
// go from 1 to 0, survive a relaunch, and go back to 1.
TEST_F(MenuButtonsTest, SoundAndVibrationTogglesPersistAndShowTheirOffIcons) {
    ASSERT_TRUE(invoke("showSettingsPanel"));
    EXPECT_FALSE(menuShown("settingsArea/card/soundOnOff/soundsOff"));
    EXPECT_FALSE(menuShown("settingsArea/card/vibrationOnOff/vibrationOff"));
    ASSERT_TRUE(invoke("soundOnOff"));
    ASSERT_TRUE(invoke("vibrationOnOff"));
    EXPECT_EQ(storedInt("sound"), 0);
    EXPECT_EQ(storedInt("vibration"), 0);
    EXPECT_TRUE(menuShown("settingsArea/card/soundOnOff/soundsOff"));
    EXPECT_TRUE(menuShown("settingsArea/card/vibrationOnOff/vibrationOff"));

    relaunch();
    runner->runSeconds(5);
    EXPECT_EQ(hub().permData->sound, 0);
    EXPECT_EQ(hub().permData->vibration, 0);
    // The icons are checked again after the relaunch because they must be set from the stored
    // values, not only by the toggle that changed them.
    ASSERT_TRUE(invoke("showSettingsPanel"));
    EXPECT_TRUE(menuShown("settingsArea/card/soundOnOff/soundsOff"));
    EXPECT_TRUE(menuShown("settingsArea/card/vibrationOnOff/vibrationOff"));
    ASSERT_TRUE(invoke("soundOnOff"));
    ASSERT_TRUE(invoke("vibrationOnOff"));
    EXPECT_EQ(storedInt("sound"), 1);
    EXPECT_EQ(storedInt("vibration"), 1);
    EXPECT_FALSE(menuShown("settingsArea/card/soundOnOff/soundsOff"));
}

// The cases sit on both sides of the price: 6000 buys and leaves 0, 6001 leaves 1, and 5999 buys
// nothing. Handlers for the level and for the menu each have their own sign for too little gold.
TEST_F(MenuButtonsTest, BoostersCostExactlySixThousandGold) {
    struct Case {
        const char* handler;
        int gold;
        bool bought;
        const char* sign;
    } cases[] = {
        {"buyMustaWithGold", 6000, true, "notenoughGold"},
        {"buyMustaWithGold", 5999, false, "notenoughGold"},
        {"buySpearWithGold", 6001, true, "notenoughGold"},
        {"buyMustaWithGoldFromMenu", 6000, true, "notenoughGoldMenu"},
        {"buySpearWithGoldFromMenu", 0, false, "notenoughGoldMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + " with " + std::to_string(c.gold));
        // Gold is changed by a difference, so the amount is exact whatever the previous case left.
        // After the first purchase leaves 0, the second case adds 5999; that buys nothing, so the
        // third adds only 2 to reach 6001.
        perm().increaseAndSaveGold(c.gold - perm().gold);
        ASSERT_TRUE(invoke("openBoosterBuyPanel"));
        ASSERT_TRUE(menuShown("boosterBuyArea"));
        ASSERT_TRUE(invoke(c.handler));
        const std::string sign = std::string("boosterBuyArea/card/") + c.sign;
        if (c.bought) {
            EXPECT_EQ(perm().gold, c.gold - 6000);
            EXPECT_EQ(storedInt("gold"), c.gold - 6000);
            // A purchase closes the shop by itself. A refusal leaves it open, which is why the
            // other branch has to close it before the next case.
            EXPECT_FALSE(menuShown("boosterBuyArea"));
        } else {
            EXPECT_EQ(perm().gold, c.gold);
            EXPECT_TRUE(menuShown(sign));
            EXPECT_TRUE(menuShown("boosterBuyArea"));
            EXPECT_TRUE(log.contains("NOT ENOUGH"));
            runner->runSeconds(2);  // the sign pops for a second, then goes
            EXPECT_FALSE(menuShown(sign));
            ASSERT_TRUE(invoke("closeBoosterBuyPanel"));
        }
    }
}

// One operation opens the shop in both places, and the offers shown depend on whether a level is
// running. The two sets use different handlers, so showing the wrong one would call the wrong
// purchase.
TEST_F(MenuButtonsTest, TheShopOffersTheMenuSetOnTheMenuAndTheLevelSetInALevel) {
    ASSERT_TRUE(invoke("openBoosterBuyPanel"));
    EXPECT_TRUE(menuShown("boosterBuyArea/card/menuOffers/buyMustaWithGoldFromMenu"));
    EXPECT_FALSE(menuShown("boosterBuyArea/card/inLevelOffers"));
    ASSERT_TRUE(invoke("closeBoosterBuyPanel"));
    ASSERT_TRUE(invoke("startButton"));
    ASSERT_TRUE(invoke("openBoosterBuyPanel"));
    EXPECT_TRUE(menuShown("boosterBuyArea/card/inLevelOffers/buyMustaWithGold"));
    EXPECT_FALSE(menuShown("boosterBuyArea/card/menuOffers"));
}

// MyEscapeURL is called without any object, so this needs no game and no fixture. Escaping works
// byte by byte: the two UTF-8 bytes C3 BC give "%C3%BC", while letters and the marks . _ ~ pass
// unchanged.
TEST(MyEscapeURLTest, EscapesForAMailLink) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Contact - Zumbrel", "Contact%20-%20Zumbrel"},
        {"", ""},
        {"a+b", "a%2Bb"},  // a real plus is escaped; only the spaces' "+" becomes %20
        {"x&y=z?", "x%26y%3Dz%3F"},
        {"\xC3\xBC", "%C3%BC"},
        {"A.b_c~d", "A.b_c~d"},
    };
    for (const Case& c : cases) EXPECT_EQ(SettingsScreen::MyEscapeURL(c.in), c.out) << c.in;
}

TEST_F(MenuButtonsTest, LinksOpenTheConfiguredPages) {
    ASSERT_TRUE(invoke("SendEmail"));
    ASSERT_TRUE(invoke("showPrivacyPolicy"));
    // The panel is switched on by hand so that the later check can show that rateUs hides it.
    hub().consentRateDialogs->rateUsPanel->setActive(true);
    ASSERT_TRUE(invoke("rateUs"));
    const auto& urls = services->device->openedUrls();
    // An ASSERT, because the lines after it index the list. The entries are in the order of the
    // three calls above.
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(urls[0], "mailto:support@zumbrel.example?subject=Contact%20-%20Zumbrel&body=");
    EXPECT_EQ(urls[1], BuildSettings{}.privacyPage);
    EXPECT_EQ(urls[2], BuildSettings{}.storeLink);
    EXPECT_FALSE(menuShown("rateUsPanel"));
    EXPECT_EQ(storedInt("rateus"), 1);
    EXPECT_TRUE(perm().rateUsClicked);
}

// No is saved as 2, not 0, so code that reads this value must compare it with 1 to find a yes;
// testing for non-zero would accept both answers.
TEST_F(MenuButtonsTest, ConsentAnswersAreSaved) {
    struct Case {
        const char* handler;
        int saved;
    } cases[] = {{"consentYes", 1}, {"consentNo", 2}};
    for (const Case& c : cases) {
        ASSERT_TRUE(invoke("consentShow"));
        EXPECT_TRUE(menuShown("consent"));
        ASSERT_TRUE(invoke(c.handler));
        EXPECT_FALSE(menuShown("consent"));
        EXPECT_EQ(storedInt("consent"), c.saved);
    }
}

TEST_F(MenuButtonsTest, FreeGoldenPathEntryRecordsTheTime) {
    // A clock that is set by hand makes the recorded time comparable to the second: the difference
    // must be exactly 0, however long the test takes.
    auto clock = std::make_shared<ManualDeviceClock>(DateTime::fromParts(2026, 3, 4, 18, 30, 0));
    setDeviceClock(clock);
    // The destructor puts the normal clock back even when an ASSERT leaves the test early, so the
    // fixed time does not reach later tests.
    struct Restore {
        ~Restore() { setDeviceClock(nullptr); }
    } restore;
    ASSERT_TRUE(invoke("startButton"));
    // Reads away the events logged so far, including those of the level's start, so that the
    // search below sees only what enterGoldenPath adds.
    services->events->readNew();
    ASSERT_TRUE(invoke("enterGoldenPath"));
    GoldManager& gold = *hub().goldManager;
    EXPECT_TRUE(gold.goldenPathFree);
    EXPECT_EQ(gold.goldenPathTime.secondsSince(clock->now()), 0);
    bool logged = false;
    for (const std::string& line : services->events->readNew())
        logged = logged || line.find("\"goldenpathenter\"") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(shown("canvas/goldenPathMainArea"));
}

// A tab's area and its button background change together: the vip tab shows area3 with buttonbg3
// and hides both parts of the first. Closing must lead to the menu and not on to a level's start
// bar.
TEST_F(MenuButtonsTest, SkinMenuOpensOnItsFirstTabAndClosesBackToTheMenu) {
    ASSERT_TRUE(HandlerRegistry::invoke("GameButtonManager", "openSkinMenu"));
    EXPECT_TRUE(shown("canvas/skinScreens/newSkinPanel"));
    EXPECT_TRUE(shown("canvas/skinScreens/newSkinPanel/card/area1"));
    EXPECT_FALSE(shown("canvas/skinScreens/newSkinPanel/card/area2"));
    ASSERT_TRUE(invoke("skinPanelvipClick"));
    EXPECT_TRUE(shown("canvas/skinScreens/newSkinPanel/card/area3"));
    EXPECT_TRUE(shown("canvas/skinScreens/newSkinPanel/card/buttonbg3"));
    EXPECT_FALSE(shown("canvas/skinScreens/newSkinPanel/card/area1"));
    EXPECT_FALSE(shown("canvas/skinScreens/newSkinPanel/card/buttonbg1"));
    ASSERT_TRUE(invoke("closeNewSkinPanel"));
    EXPECT_FALSE(shown("canvas/skinScreens/newSkinPanel"));
    EXPECT_EQ(currentScreen(*scene), "menu");
    EXPECT_FALSE(shown("levelStartBar"));
}

TEST_F(MenuButtonsTest, TheStartBarsLevelBadgeLeavesItsCaptionClear) {
    // Level 1 has no start bar, so a later level is needed for the badge and caption to be on
    // screen.
    perm().setSavedLevel(3);
    hub().startbuttonbarOn = true;
    ASSERT_TRUE(invoke("startButton"));
    runner->runSeconds(1);
    ASSERT_TRUE(shown("levelStartBar"));
    auto rect = [&](const char* path) {
        GameObject* o = scene->find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->getComponent<RectTransform>()->screenRect() : Rect{};
    };
    // The shapes run from a tall phone to a 3:4 tablet, since the canvas scale and with it the gap
    // between badge and caption can change with the screen.
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{540, 1170}, std::pair{768, 1024}}) {
        Input::setScreenSize(w, h);
        // The new size needs a frame to reach the layout; rectangles read before it could belong
        // to the previous size.
        runner->step();
        const Rect badge = rect("levelup/charLevel");
        const Rect caption = rect("levelup/title");
        // The badge's drop shadow reaches 14 canvas units below it.
        const float shadow = 14 * scene->find("canvas")->getComponent<Canvas>()->scaleFactor();
        // y is the badge's lower edge and grows upwards. With a scale factor of 1 and a caption
        // top at 100, the badge must start at 113.5 or higher: 14 for the shadow, less half a
        // pixel for rounding.
        EXPECT_GE(badge.y - shadow, caption.yMax() - 0.5f) << "LVL covers LEVEL UP at " << w << "x" << h;
    }
    // The screen size is static in Input and outlives this test, so it is set back for the ones
    // that follow.
    Input::setScreenSize(540, 960);
}
