#pragma once
// The character level and its armor, the armor switch, the fuel tank with its spare cans and
// prices, and the upgrade screen that shows them. Each level started with the armor on burns
// fuel; the armor is only worn while the tank is not empty.
// The armor switch is in UpgradeManagerArmor.cpp.

#include <string>

#include "engine/Component.h"
#include "game/core/SavedRecords.h"

namespace zumbrel {

class RemoteValues;

class UpgradeManager : public Behaviour<UpgradeManager> {
public:
    // The screen's version (old, new, new2) and the fuel price; after the armor prices, which it shows.
    void applyRemote(const RemoteValues& values);

    // Persisted ("currentFuel", "bidon", "currentCharLevel", "nomoreboosterShown").
    float currentFuel = 100;
    int fuelCans = 0;
    int currentCharLevel = 1;
    // What a saved value may be at most (a full tank is 100; recovery may top it up past that).
    static constexpr float kMaxFuel = saved_limits::kMaxFuel;
    static constexpr int kMaxFuelCans = saved_limits::kMaxFuelCans;
    static constexpr int kMaxCharLevel = saved_limits::kMaxCharLevel;
    int nomoreboosterShown = 0;

    int fuelPrice = 90;

    // The upgrade screen's layouts; `panel` is the one in use, its widgets found by name.
    Ref<GameObject> panel, panelDefault, panelNew, panelNew2;
    Ref<GameObject> charLevelTxt, priceTxt, fuelCanTxt, fuelSlider, focus, nofuel, purchaseFuelButton;
    Ref<GameObject> upgradeButton, fuelAdButton, needsFuel, recoverFuelCountdown, fuelPriceTxt;
    Ref<GameObject> startButton, startButtonNextLevel, startButtonInGame, closeButton, closeButtonGP;
    Ref<GameObject> characterArea, ref1, ref2;

    // Set in the scene.
    Ref<GameObject> inGamecharLevelTxtTM, inGamecharLevelTxtTM2;
    Ref<GameObject> inGameFuelSlider, inGameButtonFuelSlider;
    Ref<GameObject> inGameFuelCanTxt, inGameButtonFuelCanTxt;
    Ref<GameObject> fuelPriceTxtInGameButtonTM;
    Ref<GameObject> needsFuelInGame;
    Ref<GameObject> disableButton;  // the armor switch; its first child holds the caption
    Ref<GameObject> levelup, levelupNew;
    Ref<GameObject> upgradePriceAreaInGame1, upgradePriceAreaInGame2;
    Ref<GameObject> upgradePriceAreaInGameNew1, upgradePriceAreaInGameNew2;
    Ref<GameObject> blockButtons, blockButtons2, blockButtonsNew;
    Ref<GameObject> fuelupBlock, fuelupBlockNew;
    Ref<GameObject> fuelCanImg;
    Ref<GameObject> rewardedModePanel;
    Ref<GameObject> menuSkinNotLoadedYet;
    Ref<GameObject> notEnoughGoldSign;  // template, popped at the button that lacked gold
    Ref<GameObject> upgradeEffect;      // template, burst on the ball after an upgrade

    void awake() override;

    // Layout.
    void setOld();
    void setNew();
    void setNew2();
    void initGUI();
    void init();
    void setFuelPrice(int val);

    // Fuel.
    void refreshFuel();
    void saveFuel();
    void saveFuelCan();
    void applyFuelUsage();
    void decreaseFuel(float val);
    void useFuelCan();
    void addFuelCan(int val);
    void fullFuel(bool byUpgrade);
    void fillFuelByAd() { fillFuel(60); }
    void fillFuelByAdOneLevel() { fillFuel(20); }
    void fillFuelByAdLevel(float val) { fillFuel(val); }
    void fullFuelFull() { fillTank(100); }
    void fullFuelHalf() { fillTank(50); }
    void fillFuelByRecover();
    void purchaseFuel();
    void fuelByAd();

    // Character level.
    void upgrade();
    void upgradeNormal();
    void setPriceText(int val);
    void setTexts();
    void showRewardedArmorInGame();
    void showRewardedArmorInGameAfterAd();
    void checkRewardedArmorInGame();
    // The level after the top one does not exist: the number of armors + 1.
    int topCharLevel() const;

    // Armor switch (not persisted: every start begins with the armor on).
    void enableDisableArmorButton();
    void activateArmor();
    void deactivateArmor();
    void activateCurrentLevelsGameItem();
    void checkGameItem();
    bool armorEnabled() const;

    // The gold of a won level.
    int getLevelEndEarn() const { return 100; }
    void calculateBoosterGolds();
    void setNoMoreBoosterShown();
    void appearAndDisappear(GameObject* obj, float time);
    // Kept for the level's preparation, which asks this manager for the in-level fuel button.
    void showFuelGButton();

private:
    void fillFuel(float amount);
    void fillTank(float amount);
    void popNotEnoughGold(GameObject* at, Vec3 offset = {});
    void setArmorCaption(const std::string& text);
    void registerHandlers();
};

} // namespace zumbrel
