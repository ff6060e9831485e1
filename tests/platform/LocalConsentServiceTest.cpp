/*
 * Runs the consent step of start-up against an in-memory store and a switchable network state. The
 * order is fixed: requestInfoUpdate first, then loadAndShowFormIfRequired, with answers arriving
 * through the main thread queue. Where the region requires a form, the last answer waits for the
 * player's choice, and the choice is kept in the store for the next service built on it.
 */
#include "platform/LocalConsentService.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/MainThreadQueue.h"
#include "platform/SqliteStore.h"

namespace zumbrel {
namespace {

class LocalConsentServiceTest : public ::testing::Test {
protected:
    // Shared by the services a test creates, so building a second one on it acts as a restart with
    // the saved data in place.
    SqliteStore store{SqliteStore::kMemory};
    std::shared_ptr<Reachability> net = std::make_shared<Reachability>();

    // The answer of the last start-up step; outlives runStep because the form answers later.
    std::optional<std::string> result;

    // Runs the start-up step the way the game does; returns the first answer, if any yet.
    std::optional<std::string> runStep(ConsentService& consent, ConsentForm** formOut = nullptr) {
        // The result has three meanings: nullopt means the form still waits for the player, an
        // empty text means finished, and other text is an error.
        result.reset();
        consent.requestInfoUpdate([this, &consent](const std::string& error) {
            if (!error.empty()) {
                result = error;
                return;
            }
            consent.loadAndShowFormIfRequired([this](const std::string& formError) { result = formError; });
        });
        MainThreadQueue::drain();
        // The form step is called from inside the first drain and queues its own answer, which the
        // second drain picks up.
        MainThreadQueue::drain();
        // The caller gets a null pointer when no form is on screen. The form belongs to the
        // consent service and must not be used after it.
        if (formOut) *formOut = consent.form().shown() ? &consent.form() : nullptr;
        return result;
    }
};

TEST_F(LocalConsentServiceTest, RegionWithoutRequirementNeedsNoFormAndAllowsAds) {
    LocalConsentService consent(store, net, "none");
    EXPECT_EQ(runStep(consent), "");
    EXPECT_FALSE(consent.form().shown());
    EXPECT_TRUE(consent.canRequestAds());
}

TEST_F(LocalConsentServiceTest, FormChoiceDecidesAdsAndIsKept) {
    struct Case {
        bool accept;
        bool adsAllowed;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        // Clears the choice kept by the previous case, otherwise the second case would not be
        // asked.
        store.removeAll();
        LocalConsentService consent(store, net, "EEA");
        ConsentForm* form = nullptr;
        EXPECT_EQ(runStep(consent, &form), std::nullopt) << "waits for the player";
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(consent.isFormRequired());
        EXPECT_FALSE(consent.canRequestAds());

        c.accept ? form->accept() : form->refuse();
        MainThreadQueue::drain();
        EXPECT_EQ(result, "");
        EXPECT_FALSE(form->shown());
        EXPECT_EQ(consent.canRequestAds(), c.adsAllowed);
        EXPECT_EQ(consent.choice(), c.accept ? ConsentChoice::Accepted : ConsentChoice::Refused);

        // A refusal is kept just like an acceptance: the next run finishes at once without a form,
        // and ads stay off.
        LocalConsentService nextRun(store, net, "EEA");
        ConsentForm* again = nullptr;
        EXPECT_EQ(runStep(nextRun, &again), "");
        EXPECT_EQ(again, nullptr) << "a kept choice is not asked again";
        EXPECT_EQ(nextRun.canRequestAds(), c.adsAllowed);
    }
}

TEST_F(LocalConsentServiceTest, DismissedAnswerArrivesAfterTheChoice) {
    LocalConsentService consent(store, net, "UK");
    // The form step fails without a completed update, so one is run here even though its answer is
    // not looked at.
    consent.requestInfoUpdate([](const std::string&) {});
    MainThreadQueue::drain();
    std::optional<std::string> dismissed;
    consent.loadAndShowFormIfRequired([&](const std::string& e) { dismissed = e; });
    MainThreadQueue::drain();
    EXPECT_FALSE(dismissed.has_value());
    consent.form().accept();
    consent.form().refuse();  // a second press after closing does nothing
    EXPECT_FALSE(dismissed.has_value()) << "answers come through the queue";
    MainThreadQueue::drain();
    EXPECT_EQ(dismissed, "");
    EXPECT_EQ(consent.choice(), ConsentChoice::Accepted);
}

TEST_F(LocalConsentServiceTest, OfflineUpdateIsAnError) {
    // With the network off, the update hands back an error and runStep stops there, so the form
    // step is not reached.
    net->setOnline(false);
    LocalConsentService consent(store, net, "EEA");
    const auto error = runStep(consent);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("offline"), std::string::npos);
    EXPECT_FALSE(consent.form().shown());
}

TEST_F(LocalConsentServiceTest, FormBeforeUpdateIsAnError) {
    LocalConsentService consent(store, net, "EEA");
    std::optional<std::string> error;
    consent.loadAndShowFormIfRequired([&](const std::string& e) { error = e; });
    MainThreadQueue::drain();
    // The wrong order is reported through the callback as non-empty text, not by an exception.
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->empty());
}

} // namespace
} // namespace zumbrel
