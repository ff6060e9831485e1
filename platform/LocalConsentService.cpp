/*
 * Decides whether the player must see a consent form and whether ads may be requested, from the
 * region and the stored choice. An info update must succeed before the form can be required or
 * opened. The answer is stored first and then reported, so the caller already sees the new choice.
 */
#include "platform/LocalConsentService.h"

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "platform/BuildSettings.h"

namespace zumbrel {
namespace {

// Answers go through the queue, so a caller is never re-entered from its own request. They are
// dropped if the service is gone by then.
void answerLater(const std::weak_ptr<int>& alive, ConsentService::Answer done, std::string error) {
    if (!done) return;
    MainThreadQueue::post([alive, done = std::move(done), error = std::move(error)] {
        if (!alive.expired()) done(error);
    });
}

} // namespace

LocalConsentService::LocalConsentService(Store& store, std::shared_ptr<Reachability> reachability,
                                         std::string region)
    : store_(store), reachability_(std::move(reachability)), region_(std::move(region)) {}

bool LocalConsentService::regionNeedsForm() const {
    return BuildSettings::regionNeedsConsentForm(region_);
}

ConsentChoice LocalConsentService::choice() const {
    const auto stored = store_.getInt(kStoreKey);
    if (stored == static_cast<int64_t>(ConsentChoice::Accepted)) return ConsentChoice::Accepted;
    if (stored == static_cast<int64_t>(ConsentChoice::Refused)) return ConsentChoice::Refused;
    // Anything but the two known codes counts as unanswered, so the form can be required again.
    return ConsentChoice::None;
}

void LocalConsentService::requestInfoUpdate(Answer done) {
    // Without a reachability object the update counts as online.
    if (reachability_ && !reachability_->online()) {
        answerLater(alive_, std::move(done), "consent information could not be updated: offline");
        return;
    }
    infoUpdated_ = true;
    answerLater(alive_, std::move(done), "");
}

bool LocalConsentService::isFormRequired() const {
    return infoUpdated_ && regionNeedsForm() && choice() == ConsentChoice::None;
}

void LocalConsentService::loadAndShowFormIfRequired(Answer dismissed) {
    if (!infoUpdated_) {
        answerLater(alive_, std::move(dismissed), "consent information is not updated yet");
        return;
    }
    if (!isFormRequired()) {
        answerLater(alive_, std::move(dismissed), "");
        return;
    }
    if (form_.shown()) {
        answerLater(alive_, std::move(dismissed), "the consent form is already shown");
        return;
    }
    form_.open([this, alive = std::weak_ptr<int>(alive_), dismissed = std::move(dismissed)](ConsentChoice c) {
        // The form's callback can outlive the service, so this check must precede any use of its
        // members.
        if (alive.expired()) return;
        store_.setInt(kStoreKey, static_cast<int64_t>(c));
        Log::debug(std::string("Consent: form answered, ") + (c == ConsentChoice::Accepted ? "accepted" : "refused"));
        answerLater(alive_, dismissed, "");
    });
}

bool LocalConsentService::canRequestAds() const {
    // This does not depend on infoUpdated_, so an earlier acceptance still counts when the update
    // fails offline.
    if (!regionNeedsForm()) return true;
    return choice() == ConsentChoice::Accepted;
}

} // namespace zumbrel
