#pragma once
// Holds only what the start-up and the level road call so far; the rest of this manager comes
// with its own feature.

#include "engine/Component.h"

namespace zumbrel {

class RankManager : public Behaviour<RankManager> {
public:
    Ref<GameObject> rankButtonInGame;
    Ref<GameObject> rankButtonInGamePosAnim;
    int lastSentHiScore = -1;

    // The scoreboard is about to show after this level end.
    bool showRank = false;

    void saveHiScore(int hiscore);
    void showRanks();
};

} // namespace zumbrel
