#pragma once
// Sharing the game, or the player's world rank, as plain text through the device's share sheet.

#include <functional>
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

    // Plugged in when the hub starts: the rank the player last saw on the board (0 before it
    // answered once), and the notice that the player is handed to another app (the return from
    // the share sheet is no new visit).
    std::function<int()> lastSeenRank;
    std::function<void()> handingOff;

private:
    // Builds the message, then opens the sheet once the frame has been drawn.
    Routine shareText(bool rank);
};

} // namespace zumbrel
