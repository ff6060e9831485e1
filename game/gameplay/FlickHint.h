#pragma once
// The level-1 hint card teaches the flick and then gets out of the way: it hides itself once the
// player has launched the ball upward with real power, and it never stays on past level 1
// (the level-complete panel leads on to level 2 without going through the menu's start).

#include "engine/Component.h"

namespace zumbrel {

class FlickHint : public Behaviour<FlickHint> {
public:
    void onEnable() override;
    void update() override;

    // Whether the player has shown the flick since the game started; the card then stays away
    // for the rest of the session, retries of level 1 included.
    bool learned() const { return learned_; }

private:
    bool baselineTaken_ = false;
    int flicksAtShow_ = 0;
    bool learned_ = false;
};

} // namespace zumbrel
