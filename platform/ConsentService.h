#pragma once
// The consent step before online services start: update the consent information, show the
// form when one is required, then say whether ads may be requested. Answers always arrive
// asynchronously on the main thread; an empty error means success.

#include <functional>
#include <optional>
#include <string>

#include "platform/ConsentForm.h"

namespace zumbrel {

class ConsentService {
public:
    using Answer = std::function<void(const std::string& error)>;

    virtual ~ConsentService() = default;

    virtual void requestInfoUpdate(Answer done) = 0;
    // True once the information is updated and a form must be shown before ads.
    virtual bool isFormRequired() const = 0;
    // Shows the form when required; answers when the player has chosen, or at once when no
    // form is needed.
    virtual void loadAndShowFormIfRequired(Answer dismissed) = 0;
    virtual bool canRequestAds() const = 0;
    virtual ConsentChoice choice() const = 0;
    // The form to draw (shown() false when there is none).
    virtual ConsentForm& form() = 0;
};

} // namespace zumbrel
