#pragma once
// The golden path's entry: its panel on the menu, the free entry and the entry for an ad, and
// the start of the golden level once paid.
// Its operations are registered under "GameButtonManager", the owner name the scene's bindings
// and the driver scripts use.

#include <string>

#include "engine/Component.h"

namespace zumbrel {

class GoldenPathEntry : public Behaviour<GoldenPathEntry> {
public:
    Ref<GameObject> goldenPathPanel;
    Ref<GameObject> goldenPathNotLoadedYet;

    void awake() override;

    void openGoldenPathPanel();
    void closeGoldenPathPanel() { closeGoldenPathPanel(true); }
    void closeGoldenPathPanel(bool ad);
    void enterGoldenPath();
    void startGoldenPath() { startGoldenPath(false); }
    void startGoldenPath(bool showInt);
    void enterGoldenPathAds();
    void startGoldenPathWithAd();
    void startGoldenPathAfterAd();
    void startGoldenPathFree();
};

} // namespace zumbrel
