#include "game/services/EventController.h"

namespace zumbrel {

void EventController::timer() {}

void EventController::trackLevel(int level) { (void)level; }
void EventController::firebaseAppStart() {}
void EventController::trackInterstitialCompleted() {}
void EventController::firebaseInterstitial() {}

void EventController::trackTutorialCompleted() {}

} // namespace zumbrel
