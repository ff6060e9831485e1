#pragma once
// The ball's skins: the ordered list, what is unlocked (by level or by gold and ads), the chosen
// one and the ball's look, the earn offer after a level and the way to the next skin.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/core/Hook.h"

namespace zumbrel {

class RemoteValues;

// One skin of the list; its position in the list is its id.
class SkinModel {
public:
    std::string key;          // name and saved key; the lower-cased name of buttonNew2
    Ref<GameObject> button;   // the older skin page's button (its child "lockpack" is the lock)
    Ref<GameObject> buttonNew;   // children "lockblack", "Icon_Lock", "selected"
    Ref<GameObject> buttonNew2;  // the skin screen's button: "selected", "Image", "price"/"pricetext"
    Ref<GameObject> sliderStart; // the progress bar's start marker; its first child shows the level
    Ref<GameObject> slider;      // the bar from this skin to the next
    int price = 0;
    int unlocked = 0;
    int unlockLevel = 0;
    Ref<GameObject> skinTemplate;  // the look: sprite, trail, and a first child laid over the ball
    int id = 0;
};

class SkinManager : public Behaviour<SkinManager> {
public:
    // The skin menu's gold, and each skin's unlock level and price (skinlvl2n, skinlvl2price...).
    void applyRemote(const RemoteValues& values);

    std::vector<std::shared_ptr<SkinModel>> skinModels;
    std::map<std::string, std::shared_ptr<SkinModel>> models;
    std::map<std::string, Ref<GameObject>> skinsSet;
    std::map<std::string, int> unlocksSet;
    std::map<std::string, Ref<GameObject>> buttonSet;
    int current = 0;
    std::shared_ptr<SkinModel> currentSkin;
    int skinMenuGoldReward = 300;
    std::string earnedSkin;
    int previousPercent = 0;
    int targetPercent = 0;

    Ref<GameObject> skinMenuGoldText;
    Ref<GameObject> skinSlider;
    Ref<GameObject> percentText;
    Ref<GameObject> levelEndBoosterSkin;
    Ref<GameObject> levelCompPanel3Backup;
    // Pictures elsewhere that wear the chosen skin (the skin screen's preview, the menu's skins
    // button); each is rebuilt from the chosen skin's look whenever the choice is applied.
    std::vector<Ref<GameObject>> choicePreviews;

    // What the skins ask of the menu's skin screen, plugged in at set-up (game/flow).
    struct Hooks {
        // The skin screen shows (a locked skin is bought only there).
        std::function<bool()> skinScreenShowing;
        // The skin screen opens, on the skin just earned.
        std::function<void()> openSkinScreen;
    } hooks;

    void awake() override;

    void initSkin();
    void activateSkin(GameObject* skin);
    void checkModel(SkinModel& model);
    void unlockSkin(SkinModel& model);
    void setChoice(int choice);
    void setSlider(SkinModel& model, const SkinModel* next);
    void setUnlockLevel(int id, int val);
    void setPrice(int id, int val);
    void setSkinMenuGoldText(int val);
    SkinModel* getLatestSkin() const;
    SkinModel* getNearestSkin(int level) const;
    SkinModel* getPreviousModel(const SkinModel& model) const;
    bool isProperToShow(int level) const;
    int calculatePercent(int targetConstant) const;
    void setCurrentTarget();
    void checkAndShowSkinEarnPanel();
    void sendItToAdForEarnSkin();
    void earnSkinAfterAd();
    void loseSkinButton();
    SkinModel* getSkinByKey(const std::string& key) const;
    // The skin the earn offer gives at saved level `level`: the last one just after its level,
    // otherwise the one before the nearest; null when there is none.
    SkinModel* offeredSkin(int level) const;
    int getHashResult(const std::string& key, int def) const;
    void setHashResult(const std::string& key, int val);

    // The bar between two skins at saved level `saved`: 0 before `model`, 1 from `next` on.
    static float sliderValue(int saved, int modelLevel, int nextLevel);

private:
    int savedLevel() const;
    void applyLookToBall(const SkinModel& model);
};

} // namespace zumbrel
