#pragma once
// Consent decided by the configured region. A region that needs a form ("EEA", "UK") shows our
// own form once; the choice is kept in the store (kStoreKey) and is not asked again. Accepting
// allows ads; refusing does not (the game then starts without the ad module). A region with no
// requirement never shows the form and allows ads.
//
// The information update stands in for a request to a consent server, so it fails when the
// network is off.

#include <memory>

#include "platform/ConsentService.h"
#include "platform/Reachability.h"
#include "platform/Store.h"

namespace zumbrel {

class LocalConsentService : public ConsentService {
public:
    static constexpr const char* kStoreKey = "consentService.choice";

    LocalConsentService(Store& store, std::shared_ptr<Reachability> reachability, std::string region);

    void requestInfoUpdate(Answer done) override;
    bool isFormRequired() const override;
    void loadAndShowFormIfRequired(Answer dismissed) override;
    bool canRequestAds() const override;
    ConsentChoice choice() const override;
    ConsentForm& form() override { return form_; }

    bool infoUpdated() const { return infoUpdated_; }

private:
    bool regionNeedsForm() const;

    Store& store_;
    std::shared_ptr<Reachability> reachability_;
    std::string region_;
    bool infoUpdated_ = false;
    ConsentForm form_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace zumbrel
