#pragma once
// Where in the game a rewarded ad was asked for. The ad policy only names the placement in its
// log lines ("***COMPLETED! 18"); what the ad pays is the closure the asker hands over with it.
// The numbers are the ones those log lines have always printed, so the studio's logs read the
// same; each names one button or offer, and none means anything to the ad policy itself.

namespace zumbrel {

enum class RewardedPlacement : int {
    none = 0,  // nothing asked for yet
    retry = 1,             // the retry panel's ad button: the level is played again
    doubleReward = 2,      // the level-end multiplier claim
    shieldRetry = 4,       // the retry reward buttons, by the booster they picture
    spearRetry = 5,
    twinSpearRetry = 6,
    twinKniveRetry = 7,
    malletRetry = 8,
    protectorRetry = 9,
    protector2Retry = 101,
    shieldNextLevel = 10,  // the shield next-level button
    fuel = 17,             // fuel by ad on the upgrade screen
    spinner = 18,          // the spin wheel outside play
    inGameBonus = 19,      // the ball touching the bonus item
    levelEndMallet = 20,   // the level-end booster offer and the wheel's booster segments
    levelEndTwinSpear = 21,
    levelEndProtector = 22,
    levelEndProtector2 = 23,
    mainGas = 24,          // the menu's fuel ad button
    levelEndGas = 25,      // the wheel's fuel segment
    inGameGas = 26,        // the in-game fuel ad buttons
    castleMallet = 27,     // the castle's booster offer
    inGameBooster = 28,    // the in-game booster button
    revive = 29,           // the revive ad button
    levelEndGiftPack = 30, // the boss area's gift pack
    skinEarn = 32,         // the skin earn offer
    skinMenuGold = 33,     // the skin menu's gold ad
    inGameSpinner = 34,    // the spin wheel during play
    goldenPathDouble = 35, // the golden level's x4 claim
    goldenPathEnter = 36,  // the golden path's ad entry
    treasure = 37,         // the treasure's x2 collect
    fuelGame = 38,         // the fuel mini-game
    missionDouble = 39,    // the mission panel's x2 close
    tournamentNotEnoughGold = 40,
    tournamentRace2x = 41,
    notEnoughGold = 42,    // the not-enough-gold panel
    inGameArmor = 43,
    tournamentRaceEnter = 44,
    offlineEarningsDouble = 45,
    tournamentNotEnoughTicket = 46,
};

// The placement's number as the log lines print it.
constexpr int logNumber(RewardedPlacement p) { return static_cast<int>(p); }

} // namespace zumbrel
