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
    // The app's pause state changed; a resume offers an app-open ad.
    void onApplicationPause(bool paused);
};

} // namespace zumbrel
