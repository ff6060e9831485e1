#pragma once
// The hub of the game scene: the one component every manager is reached through
// (theHub().goldManager), the game state and level number, the flags remote configuration
// switches, and the start-up sequence from launch to the menu. Declared here, on the bottom
// floor, so every floor can reach it; its managers are only declared. It is defined in
// game/flow (GlobalVariables.cpp, StartUp.cpp, HubRemote.cpp, GlobalVariablesLevelEnd.cpp),
// the floor that knows every manager.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "game/core/LevelMode.h"
#include "game/core/RewardedPlacement.h"

namespace zumbrel {

class ColorManager;
class LevelGenerator;
class TutorialManager;
class GameButtonManager;
class QuitDialogs;
class SettingsScreen;
class ConsentRateDialogs;
class SkinScreen;
class GoldenPathEntry;
class BoosterShop;
class LevelEndPanels;
class FuelButtons;
class ProgressManager;
class GoldManager;
class ScoreManager;
class SkinManager;
class AdPolicy;
class NetworkManager;
class RankManager;
class LevelEventReporter;
class ProtectorManager;
class RewardButtonManager;
class GiftManager;
class WowManager;
class BoosterManager;
class BoosterMissionManager;
class RemoteConfigStartup;
class SoundManager;
class CountdownManager;
class UpgradeManager;
class ArmorManager;
class CollectableManager;
class EventController;
class FuelRecoverManager;
class LocalNotificationManager;
class BuildingManager;
class InternetManager;
class AggressionManager;
class MidTaskManager;
class LevelBackGroundManager;
class PopupController;
class ComboManager;
class TreasureManager;
class MissionManager;
class TournamentManager;
class TournamentRace;
class ConsentStep;
class PermData;
class AppOpenManager;
class Slider;
class PlayerControl;
class RemoteValues;

class GlobalVariables : public Behaviour<GlobalVariables> {
public:
    // The hub of the running game scene, set while it lives. Game code reaches it through
    // theHub() below; the pointer itself is for the hub's own lifecycle.
    static inline GlobalVariables* instance = nullptr;

    // The manager types are only declared here, so the members that make, copy and end the
    // Refs to them are defined in game/flow/GlobalVariables.cpp, where the types are complete.
    GlobalVariables();
    GlobalVariables(const GlobalVariables&);
    ~GlobalVariables() override;

    static constexpr int STATE_GAMING = 0;
    static constexpr int STATE_GAME_OVER = 1;
    static constexpr int STATE_LEVEL_FINISHED = 2;

    int currentState = STATE_GAMING;
    int level = 1;
    int maxLevel = 9999;
    // Set by prepare() as a level is laid out; the golden path's win sets it back to normal.
    LevelMode levelMode = LevelMode::Normal;
    bool levelEndShown = false;

    // Managers, collected at start-up from the hub's own object. A missing one throws
    // MissingReference at the `->`, which fails the guarded step that needed it.
    Ref<ColorManager> colorManager;
    Ref<LevelGenerator> levelGenerator;
    Ref<TutorialManager> tutorialManager;
    Ref<GameButtonManager> gameButtonManager;
    // The menu's screens, beside it on the hub's object.
    Ref<QuitDialogs> quitDialogs;
    Ref<SettingsScreen> settingsScreen;
    Ref<ConsentRateDialogs> consentRateDialogs;
    Ref<SkinScreen> skinScreen;
    Ref<GoldenPathEntry> goldenPathEntry;
    Ref<BoosterShop> boosterShop;
    Ref<LevelEndPanels> levelEndPanels;
    Ref<FuelButtons> fuelButtons;
    Ref<ProgressManager> progressManager;
    Ref<GoldManager> goldManager;
    Ref<ScoreManager> scoreManager;
    Ref<SkinManager> skinManager;
    Ref<AdPolicy> adPolicy;
    Ref<NetworkManager> networkManager;
    Ref<RankManager> rankManager;
    Ref<LevelEventReporter> levelEvents;
    Ref<ProtectorManager> protectorManager;
    Ref<RewardButtonManager> rewardButtonManager;
    Ref<GiftManager> giftManager;
    Ref<WowManager> wowManager;
    Ref<BoosterManager> boosterManager;
    Ref<BoosterMissionManager> boosterMissionManager;
    Ref<RemoteConfigStartup> remoteConfigStartup;
    Ref<SoundManager> soundManager;
    Ref<CountdownManager> countdownManager;
    Ref<UpgradeManager> upgradeManager;
    Ref<ArmorManager> armorManager;
    Ref<CollectableManager> collectableManager;
    Ref<EventController> eventController;
    Ref<FuelRecoverManager> fuelRecoverManager;
    Ref<LocalNotificationManager> localNotificationManager;
    Ref<BuildingManager> buildingManager;
    Ref<InternetManager> internetManager;
    Ref<AggressionManager> aggressionManager;
    Ref<MidTaskManager> midTaskManager;
    Ref<LevelBackGroundManager> levelBackgroundManager;
    Ref<PopupController> popupController;
    Ref<ComboManager> combManager;
    Ref<TreasureManager> treasureManager;
    Ref<MissionManager> missionManager;
    Ref<TournamentManager> tournamentManager;
    Ref<TournamentRace> tournamentRace;
    Ref<ConsentStep> consentStep;
    Ref<PermData> permData;
    Ref<AppOpenManager> appOpenManager;

    // Scene references.
    Ref<GameObject> player;
    Ref<GameObject> startPoint;
    Ref<GameObject> firstBottom;
    std::vector<Ref<GameObject>> statues;
    Ref<GameObject> statue1;
    Ref<GameObject> statue2;
    Ref<GameObject> menuPanel;
    Ref<GameObject> startMenu;
    Ref<GameObject> environmentPanel;
    Ref<GameObject> tutorialPanel;
    Ref<GameObject> preparing;
    Ref<GameObject> prepareSlider;
    Ref<GameObject> awardPanel;
    Ref<GameObject> scorePanel;
    Ref<GameObject> victoryAnim;
    Ref<GameObject> fuelGamePanel;
    Ref<GameObject> levelStartBar;
    Ref<GameObject> gameui;
    Ref<GameObject> goUpText;
    Ref<GameObject> levelText;
    Ref<GameObject> progressBarText;
    Ref<GameObject> menuButton1;
    Ref<GameObject> menuButton2;
    Ref<GameObject> normalStartButton;
    Ref<GameObject> tapToStartButton;
    Ref<GameObject> tapToStartText;
    Ref<GameObject> mainRewardButtonArea;
    Ref<GameObject> mainEggArea;
    Ref<GameObject> mainsettingsButton;
    Ref<GameObject> goldButton;
    Ref<GameObject> shieldButton;
    Ref<GameObject> fuelCanImg;
    Ref<GameObject> earnText;
    Ref<GameObject> goldPopupTemplate;
    Ref<GameObject> notEnoughGoldPopupTemplate;
    Ref<GameObject> flagEffect;
    Ref<GameObject> injuryEffect;
    Ref<GameObject> goldEffect;  // the coin burst shown when gold is paid
    Ref<GameObject> coinTemplate;  // its coin
    Ref<GameObject> pointEffect;
    Ref<GameObject> retryPanel;
    Ref<GameObject> retryPanel2;
    Ref<GameObject> levelEndBooster;
    Ref<GameObject> levelEndBooster2;
    Ref<GameObject> giftPackPanel;
    Ref<GameObject> bonusItemPlace;
    Ref<GameObject> bonusItemTemplate;
    Ref<GameObject> generatedBonusItem;
    int bonusCount = 0;

    // The area the camera has reached (set by the areas' tracking trigger).
    Ref<GameObject> currentArea;

    // Camera locks.
    bool camlock = false;
    bool camlockDown = false;
    bool camlockUp = false;
    float checkpointY = 0;
    float levelUpY = 0;
    float smoothSpeed = 0.12f;

    // Remote-switched flags and values.
    bool easyFirst5On = false, easy4 = false, nohardafter20on = false, mixedLevelsAfter20 = false;
    bool popupcontrolOn = false, popupcontrol2On = false, startbuttonbarOn = false, easypackV1 = false;
    bool reviveOn = false, giftpackOn = false, oneShotOn = false, comboOn = false;
    bool upgradereminderOn = false, missionsOn = false, rankButtonOn = false, harderLevelsOn = false;
    bool menuadsOn = false, noCastleYesGift = false, noArmorScreen = false, bgActionOn = false;
    bool maintutorialOn = false, offlineEarningsOn = false, offlineEarningsNotiOn = false;
    int upgradereminderLvl = 3;
    int offlineEarningsVal = 150;
    int offlineearningsminutes = 180;
    int immortalLife = 15;
    int wheelLevelFreqVal = 5;
    int rankRange = 10;
    int playerLife = 6;
    std::string easylevels;

    // Start-up timing.
    DateTime dTime;
    double diff = 0;

    // Lifecycle.
    void awake() override;
    void start() override;
    void onDestroy() override;

    // Start-up.
    void afterConsent();
    void startProcess();
    void startNormal();
    void startTutorial();
    void afterWaitProcesses();
    // Remote values activated after afterWaitProcesses read them (a slow first fetch): the
    // switches that may change in the middle of a session take the new values now.
    void applyArrivedRemoteValues();
    bool remoteValuesApplied = false;

    // Level preparation.
    // How a prepared level is met: played now, or laid out behind the menu (start-up, the way
    // back to the menu), where it is not a level start for the analytics funnel.
    enum class LevelEntry { Play, BehindMenu };
    // Lays out and starts a level of `mode` (game/flow/LevelStart.cpp). A normal level is the
    // one numbered `targetLevel` and becomes the hub's `level`; the golden path and the race have
    // no number and leave `level` alone. The operations "prepareArea", "prepareGoldenArea" and
    // "prepareTournamentArea" start one of each kind by name.
    void prepare(LevelMode mode, int targetLevel, LevelEntry entry = LevelEntry::Play);
    void prepare(LevelMode mode) { prepare(mode, level); }
    // The statue of the level: one per early level, one for the golden path, one for the race.
    void statueActivator(LevelMode mode, int targetLevel);
    void resetPosition();
    void resetLevelUpY();
    void checkUpperLockForCurrentArea();

    void nextLevel();
    void afterLevelBegin();
    void retry();
    void backToMenu();
    void backToMenuAndStopMusic();

    // --- the level's end (GlobalVariablesLevelEnd.cpp) ---
    // Level-complete panels chosen in this run (golden-path ends not counted).
    int levelEndcounter = 0;
    // The reward the level-end booster panel offers.
    RewardedPlacement currentRewardLevelEnd = RewardedPlacement::levelEndMallet;
    Ref<GameObject> giftPackloseitButton, giftPackOpenButton, giftPackContinueButton, giftPackImage;
    Ref<GameObject> giftPackGold, giftPackMallet, giftPacktwinspear, giftPackProtector, giftPackProtector2;
    RoutineHandle giftCR1, giftCR2;

    void showRetryPanel();
    void runShowRetryPanel();
    void showLevelEndPanel();
    void runLevelEndAction();
    void boosterPanelAction(int freeboosteron);
    void claimLevelEndBooster();
    void claimLevelEndBoosterFree();
    void noThanksLevelEndBooster();
    void claimLevelEndBoosterAfterReward();
    void claimLevelEndBoosterAfterReward(bool isRetry);
    void openLevelEndGiftPanel();
    void claimLevelEndGiftPack();
    void claimLevelEndGiftPackAfterReward();
    bool rateUsLevel() const;
    // This is a first launch and its tutorial has not finished yet (see startProcess).
    bool tutorialPending() const;
    void rateUsPopup(bool show);
    void rateUsPopup();
    bool rateUsPopupBackButton() { return false; }

    void shakeCam();
    // Plays the coin burst of `goldEffect` again from its start.
    void showGoldEffect();
    void checkAndShowBonus();
    void showBonus();
    void destroyBonusItem();
    void openFuelGamePanel();
    void fuelCanAnim();

    int getLevel() const { return level; }
    void setLevel(int value) { level = value; }
    int getLife() const { return playerLife; }
    void setLife(int value) { playerLife = value; }

    // Animates the slider on `sliderObject` from where it is to full over `time` seconds.
    void fillSlider(GameObject* sliderObject, float time);
    RoutineHandle WaitAndDo(float time, std::function<void()> call) { return waitAndDo(time, std::move(call)); }

    // The ball's controller on `player`, or null.
    PlayerControl* playerControl() const;

private:
    void collectManagers();
    void registerOperations();
    void hideLevelEndPanels();
    void registerLevelEndOperations();
    // Grants the level-end booster `reward` for `levels` levels without starting one.
    void grantLevelEndBooster(RewardedPlacement reward, int levels);
    Routine retryPanelProcess();
    Routine levelEndProcess();
    Routine raceEndProcess();
    Routine giftPackProcess();
    void placeBallAtTutorialStart();
    // Hands the active remote values out (game/flow/HubRemote.cpp): each manager's applyRemote,
    // the hub's own switches, then the screens that come in versions.
    void applyRemoteValues();
    void applyRemote(const RemoteValues& values);
    void choosePanelVariants(const RemoteValues& values);
    void fitMenuToScreen();
    void checkNick();
    Routine waitAndStartNormal();
    Routine waitAndStartTutorial();
    Routine shakeProcess(float duration, float magnitude);
    bool duplicate_ = false;
};

// The hub, the one way game code reaches it and its managers: theHub().goldManager->... Throws
// when no game scene is running (the loader scene, a test scene built without a hub), so the
// guarded step that asked fails with a log line instead of crashing.
inline GlobalVariables& theHub() {
    if (!GlobalVariables::instance) throw MissingReference("no hub: the game scene is not running");
    return *GlobalVariables::instance;
}

// For the few components that also run where there is no hub (the loader scene, a scene being
// torn down) and have nothing to do there.
inline bool hubPresent() { return GlobalVariables::instance != nullptr; }

} // namespace zumbrel
