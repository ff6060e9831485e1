#pragma once
// Sharing the game, or the player's world rank, as plain text through the device's share sheet.

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace zumbrel {

class SocialShareManager : public Behaviour<SocialShareManager> {
public:
    static constexpr const char* kChooserTitle = "Share Via";

    void awake() override;

    void shareSocial();
    void shareSocialQ();
    void OnAndroidTextSharingClick();
    void OnAndroidTextSharingClickQ();

    // The two messages, with the store page link of the build.
    static std::string gameMessage(const std::string& storeLink);
    static std::string rankMessage(int rank, const std::string& storeLink);

private:
    // Builds the message, then opens the sheet once the frame has been drawn.
    Routine shareText(bool rank);
};

} // namespace zumbrel
