#include "game/services/EventController.h"

namespace zumbrel {

// LATER: timed events
void EventController::timer() {}

// LATER: analytics tracking of the level road
void EventController::trackLevel(int level) { (void)level; }
// LATER: analytics tracking of the app start
void EventController::firebaseAppStart() {}
// LATER: analytics tracking of ads
void EventController::trackInterstitialCompleted() {}
// LATER: analytics tracking of ads
void EventController::firebaseInterstitial() {}

// LATER: analytics tracking of the tutorial
void EventController::trackTutorialCompleted() {}
// LATER: analytics tracking of the collections
void EventController::trackAllEggsCollected() {}

} // namespace zumbrel
