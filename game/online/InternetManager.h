#pragma once
// The connectivity guard: before something that should only be played online starts (a level
// from the menu with "internetprotect" on, a gift, the tournament), one web request probes the
// network, and the action runs or the failure panel shows. The probe has a time-out, so a
// probe that never answers cannot keep the player on the checking panel.

#include <functional>

#include "engine/Component.h"
#include "game/core/Hook.h"

namespace zumbrel {

class InternetManager : public Behaviour<InternetManager> {
public:
    Ref<GameObject> checkingPanel;
    Ref<GameObject> failPanel;
    static constexpr double kProbeTimeoutSeconds = 5.0;

    // Probes sent since the component woke, for tests and the driver.
    int probesSent = 0;

    // Offline on the golden path's panel: the panel closes and the menu's start follows
    // (plugged in at set-up by game/flow).
    std::function<void()> leaveGoldenPath;

    void awake() override;

    // Runs `act` when online; otherwise shows the failure panel and `activateOnFail` (may be null).
    void checkInternet(std::function<void()> act, GameObject* activateOnFail = nullptr);
    void checkTournamentInternet();
    void checkGoldenPathInternet();
    void hideBoxes();
    // The probe: `action` hears true exactly when the request ended without an error.
    void checkInternetConnection(std::function<void(bool)> action);
    RoutineHandle WaitAndDo(float time, std::function<void()> call) { return waitAndDo(time, std::move(call)); }

private:
    void showFailPanelSoon();
};

} // namespace zumbrel
