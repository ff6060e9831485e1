#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class EventController : public Behaviour<EventController> {
public:
    void timer();
    void trackLevel(int level);
    void firebaseAppStart();
    void trackInterstitialCompleted();
    void firebaseInterstitial();
    void trackTutorialCompleted();
    void trackAllEggsCollected();
};

} // namespace zumbrel
