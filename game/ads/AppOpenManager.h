#pragma once
// The app-open ad: shown 2 s after the consent step and whenever the game comes back to the
// foreground, when remote configuration allows it; the next one loads after each close.

#include "engine/Component.h"

namespace zumbrel {

class AppOpenManager : public Behaviour<AppOpenManager> {
public:
    static inline AppOpenManager* instance = nullptr;

    void start() override;
    void onDestroy() override;
    void load();
    void ShowAdIfReady();
    // The app's pause state changed; a resume offers an app-open ad, unless the game itself
    // sent the player away (see handOffStarted).
    void onApplicationPause(bool paused);
    // The game hands the player to another app (a web page, the store, mail, the share sheet):
    // the return from there is not a new visit and brings no app-open ad.
    static void handOffStarted();

private:
    static inline bool returningFromHandOff_ = false;
};

} // namespace zumbrel
