/*
 * Counts its start-up calls and remembers the last reward request; it shows no ads.
 */
#include "game/ads/AdmostManager.h"

namespace zumbrel {

void AdmostManager::init() {
    ++initCalls;
}

void AdmostManager::resetPermanent() {}

void AdmostManager::hideBanner() {}

void AdmostManager::showRewarded(int rewardType) { lastRewardRequest = rewardType; }

} // namespace zumbrel
