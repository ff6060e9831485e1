/*
 * Boots the whole game for each test, presses its rate and share buttons by name, and reads the
 * outcome back from the device, store, event and notification services. SetUp leaves the rate
 * panel open, so rating tests can tap at once, while the notice test first puts it away. Sharing
 * goes the same way: a press, two frames of the runner, then a look at the shared texts or at the
 * notice on screen.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/levelend/LevelEndFixture.h"
#include "game/online/RankManager.h"
#include "game/services/RateUsManager.h"
#include "game/services/SocialShareManager.h"
#include "game/menu/ConsentRateDialogs.h"
#include "game/menu/SettingsScreen.h"

using namespace zumbrel;
using zumbrel::test::LevelEndFixture;

namespace {
class ShareRateTest : public LevelEndFixture {
protected:
    void SetUp() override {
        LevelEndFixture::SetUp();
        boot();
        show(hub().consentRateDialogs->rateUsPanel, true);
        rate = hub().gameObject()->getComponent<RateUsManager>();
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs with a null
        // manager.
        ASSERT_NE(rate, nullptr);
    }
    static void show(const Ref<GameObject>& o, bool on) { o->setActive(on); }
    GameObject* rateCard() { return hub().consentRateDialogs->rateUsPanel->find("card"); }
    // Stars count from 1, so tapStar(3) presses "button3".
    void tapStar(int k) { press(rateCard()->find("button" + std::to_string(k))); }
    void send() { press(rateCard()->find("continueButton")); }
    // 255 for a chosen star, 92 (0.36 of full) for the others.
    int opacity(int k) { return rateCard()->find("button" + std::to_string(k))->getComponent<Image>()->color.a; }
    const std::vector<std::string>& urls() { return services->device->openedUrls(); }
    // The closing quote is part of the search text, so a longer event name that merely starts with
    // `name` does not match.
    bool sawEvent(const std::string& name) {
        for (const std::string& line : services->events->all())
            if (line.find("\"name\":\"" + name + "\"") != std::string::npos) return true;
        return false;
    }
    RateUsManager* rate = nullptr;
};

const std::string kStore = BuildSettings{}.storeLink;
} // namespace

TEST_F(ShareRateTest, SendingWithoutAStarCountsAsFiveAndOpensTheStorePage) {
    send();
    // The size is asserted before the first element is read, because a failed EXPECT would carry
    // on into an empty list.
    ASSERT_EQ(urls().size(), 1u);
    EXPECT_EQ(urls()[0], kStore);
    EXPECT_FALSE(on(hub().consentRateDialogs->rateUsPanel));
    EXPECT_TRUE(hub().permData->rateUsClicked);
    EXPECT_TRUE(sawEvent("rateus_clicked"));
    EXPECT_TRUE(log.contains("SENT!!"));
}

TEST_F(ShareRateTest, TheLastStarTappedDecides) {
    // The line runs between three and four stars: a last tap of 4 or 5 opens the store page, 2 or
    // 3 starts a mail.
    struct Case {
        int first, second;
        bool store;
    };
    // In {5, 2} the first and the highest tap would both lead to the store, so the expected mail
    // proves that the last one counts.
    for (const Case c : {Case{3, 5, true}, Case{5, 2, false}, Case{5, 4, true}, Case{1, 3, false}}) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        relaunch();
        runner->runSeconds(6);
        show(hub().consentRateDialogs->rateUsPanel, true);
        tapStar(c.first);
        tapStar(c.second);
        // Stars up to the last one tapped are lit: after 5 then 2, buttons 1 and 2 are at 255 and
        // 3 to 5 are back at 92.
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(opacity(k), k <= c.second ? 255 : 92) << "star " << k;
        send();
        ASSERT_EQ(urls().size(), 1u);
        // rfind with position 0 tests for a prefix, so whatever follows "mailto:" is left open.
        EXPECT_EQ(urls()[0].rfind(c.store ? kStore : "mailto:", 0), 0u) << urls()[0];
        EXPECT_FALSE(on(hub().consentRateDialogs->rateUsPanel));
        EXPECT_TRUE(hub().permData->rateUsClicked);
        EXPECT_EQ(services->store->intOr("rateus", 0), 1) << "either way the panel is not offered again";
        // With the flag gone, the 1 expected in the next case must come from that case's own send.
        services->store->remove("rateus");
    }
}

TEST_F(ShareRateTest, TheGameAndTheRankAreSharedWithTheirTexts) {
    press(scene->find("shareSocial"));
    runner->step(2);
    ASSERT_TRUE(services->notifications->notice().shown()) << "a desktop says where the message went";
    EXPECT_EQ(services->notifications->notice().title(), PlatformServices::kShareNoticeTitle);
    press(scene->find("shareSocialQ"));
    runner->step(2);
    // The rank is set by hand and the share called directly, so the third text differs from the
    // second only in its number, 42 in place of 0.
    hub().rankManager->oldRank = 42;
    hub().gameObject()->getComponent<SocialShareManager>()->shareSocialQ();
    runner->step(2);
    const auto& shared = services->device->sharedTexts();
    ASSERT_EQ(shared.size(), 3u);
    EXPECT_EQ(shared[0], "I found an awesome game with totally unlimited fun! You must try Zumbrel! \n" + kStore);
    EXPECT_EQ(shared[1], "My Zumbrel ranking is #0 worldwide. Can you do better?\n\nTry it now: \n" + kStore)
        << "before any rank is known";
    EXPECT_EQ(shared[2], "My Zumbrel ranking is #42 worldwide. Can you do better?\n\nTry it now: \n" + kStore);
    EXPECT_TRUE(sawEvent("share_main"));
    EXPECT_TRUE(sawEvent("share_rank"));
}

// The notice a share brings leaves the open panel's title and its X readable and in reach, on
// every supported screen shape.
TEST_F(ShareRateTest, TheShareNoticeCoversNeitherThePanelsTitleNorItsClose) {
    struct Panel {
        GameObject* area;
        const char* share;
        const char* close;
    };
    show(hub().consentRateDialogs->rateUsPanel, false);
    const Panel panels[] = {{hub().settingsScreen->settingsArea.get(), "shareSocial", "closeSettingsPanel"},
                            {hub().rankManager->scoreboardArea.get(), "shareSocialQ", "closeScoreBoardArea"}};
    auto rect = [](GameObject* o) { return o->getComponent<RectTransform>()->screenRect(); };
    // Edges may intrude by up to half a unit before it counts. With a spanning 0 to 100, b
    // starting at 99.6 is no overlap (99.6 < 99.5 fails), but b starting at 99 is one if they also
    // meet vertically.
    auto overlap = [](const Rect& a, const Rect& b) {
        const float eps = 0.5f;
        return a.x < b.xMax() - eps && b.x < a.xMax() - eps && a.y < b.yMax() - eps && b.y < a.yMax() - eps;
    };
    for (const Panel& p : panels) {
        ASSERT_NE(p.area, nullptr);
        for (const auto& [w, h] : {std::pair{540, 960}, std::pair{540, 1170}, std::pair{768, 1024}}) {
            SCOPED_TRACE(testing::Message() << p.share << " at " << w << "x" << h);
            // The size is set before the panel opens, and the second that follows gives the layout
            // time to settle before rectangles are measured.
            Input::setScreenSize(w, h);
            p.area->setActive(true);
            runner->runSeconds(1);
            GameObject* card = p.area->find("card");
            press(card->find(p.share));
            runner->step(2);
            ASSERT_TRUE(services->notifications->notice().shown());
            GameObject* notice = scene->find("notice");
            ASSERT_NE(notice, nullptr);
            ASSERT_TRUE(notice->activeInHierarchy());
            EXPECT_FALSE(overlap(rect(notice), rect(card->find("ribbon")))) << "the notice hides the title";
            EXPECT_FALSE(overlap(rect(notice), rect(card->find(p.close)))) << "the notice hides the X";
            // The panel is closed again so that the next shape, or the other panel, starts from a
            // closed state.
            p.area->setActive(false);
        }
    }
    // The screen size is static state that outlives this test, so later tests get the usual shape
    // back.
    Input::setScreenSize(540, 960);
}
