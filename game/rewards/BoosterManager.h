#pragma once
// The booster kinds, their remaining levels, the pick made on the pre-level picker and the
// in-play objects they show around the ball. Picking no booster means the character's armor
// is worn instead; the two never go together.

#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/Hook.h"
#include "game/rewards/Booster.h"

namespace zumbrel {

class BoosterManager : public Behaviour<BoosterManager> {
public:
    // Kind ids, fixed for the whole game (there is no kind 1).
    static constexpr int SPEAR = 2, TWSPEAR = 3, TWINKNIVE = 4, MALLET = 5, PROTECTOR = 6, PROTECTOR2 = 7;

    std::vector<std::shared_ptr<Booster>> list;
    std::vector<std::shared_ptr<Booster>> actives;
    std::shared_ptr<Booster> selectedOne;
    bool defaultSelected = true;
    int earnedLevelConstant = 1;
    int boosterLevel = 1;
    int currentBoosterAchievemnt = 10;
    // Mallet's remaining levels, kept in step with its record for code that reads the count.
    int malletLevels = 0;

    // Set in the scene: the picker's slots (each with "item", "text" and "thearea"; the parent
    // of "thearea" is the slot's button with a "focus" child), the default slot, the plus
    // slot's picture and the two other layouts.
    std::vector<Ref<GameObject>> areas, areasNew, areasNew2;
    Ref<GameObject> defaultArea, defaultAreaNew, defaultAreaNew2;
    Ref<GameObject> plusArea;
    Ref<GameObject> inGameSpear, inGametwSpear, inGametwKnive, inGameMallet, inGameProtector, inGameProtector2;
    Ref<GameObject> spearPicture, twSpearPicture, twKnivePicture, malletPicture, protectorPicture, protector2Picture;
    Ref<GameObject> boosterProgressBarLevelText;
    std::vector<Ref<GameObject>> boosterProgressTexts;
    // The booster shop and its gold-purchase section.
    Ref<GameObject> purchaseArea;
    Ref<GameObject> goldedPurchases;

    // What the boosters ask of the menu above them (the armor is the upgrade screen's), plugged
    // in at set-up (game/flow/FloorHooks.cpp).
    struct Hooks {
        // The armor goes on when the player picks no booster and off when one is picked.
        std::function<void(bool on)> armorPicked;
        // A level starts with the armor: the fuel and the items are checked and, when
        // `chargeFuel`, the level's fuel is paid.
        std::function<void(bool chargeFuel)> armorLevelStarts;
        // The menu's start page shows.
        std::function<bool()> menuShowing;
        // The not-enough-gold panel shows.
        std::function<bool()> notEnoughGoldShowing;
        // The run-out panel goes for the booster shop.
        std::function<void()> hideRunOut;
        // A pick with no booster screen to show: the upgrade and booster screens go and the
        // level starts from the menu.
        std::function<void()> startFromMenu;
        // The booster screen shows in place of the menu.
        std::function<void()> showBoosterScreen;
    } hooks;

    void awake() override;

    void init();
    void initAreas();
    void clearAreas();
    void clearArea(GameObject* area);
    void initActives();
    void setText(GameObject* text, const Booster& booster);
    void fillArea(const Booster& booster, GameObject* point, GameObject* area);
    void fillArea(GameObject* obj, GameObject* point, GameObject* area);

    void select(const std::shared_ptr<Booster>& booster);
    void selectDefault();
    void deselectAll();
    void deSelectDefault();
    bool isDefaultSelected() const;
    bool boosterExists() const { return !actives.empty(); }
    const std::vector<std::shared_ptr<Booster>>& getExistingBooster() const { return actives; }
    std::shared_ptr<Booster> getABooster(int id) const;
    void deactivateAll();

    void boosterModify(bool isRetry);
    void boosterModifyNoUsage();
    void applyBoosterUsage();
    void startWithBooster() { startWithBooster(false); }
    // `keepPick`: a booster just bought stays the level's pick, also when the level starts at
    // once without the upgrade screen.
    void startWithBooster(bool keepPick);

    // Grants.
    void activateMallet();
    void activateMallet(int val);
    void activateProtector2(int val);
    void activatesingleSpear();
    void activatesingleSpear(int val);
    void activatesingleSpear5();
    void activateTwSpear();
    void activateTwSpear(int val);
    void activateABooster(int id, int levelSize);
    void activateMalletNoStart(int val);
    void activateTwSpearNoStart(int val);
    void activateProtectorNoStart(int val);
    void activateProtector2NoStart(int val);
    void activateInGameMallet(int val);
    void activateInGameSpear(int val);
    void activateOnceOfMallet();
    // Puts one kind on the ball for the try now starting, in place of any other, without
    // touching the saved levels (an ad paid for it).
    void wearForThisTry(int id);

    void setNew();
    void setNew2();
    float getSliderVal() const;
    void setBoosterProgressBarLevelText(int level);
    void updateBooserProgressTexts();

    // Whether one of the kinds' in-play objects is out (then the armor stays off).
    bool anyInLevelBoosterShowing() const;
    bool malletShowing() const;

    // The booster shop panel.
    void showPurchaseArea();
    void closePurchaseArea();

private:
    enum class FollowUp { StartPath, Rebuild, PickNoStart, PickInGame };
    void grant(int id, int64_t amount, FollowUp followUp, const char* name = nullptr);
    void doModify(bool chargeFuel);
    void syncCounts();
    void registerHandlers();
    std::shared_ptr<Booster> findKind(int id) const;
};

} // namespace zumbrel
