#pragma once
// One backdrop picture per block of four levels, shown only when animated backgrounds are on.

#include <vector>

#include "engine/Component.h"

namespace zumbrel {

class LevelBackGroundManager : public Behaviour<LevelBackGroundManager> {
public:
    struct Backgrounds {
        Ref<GameObject> bg;
    };
    std::vector<Backgrounds> bgs;
    std::vector<Backgrounds> bgsCopy;
    int currentIndex = 0;

    void start() override { bgsCopy = bgs; }
    void init();
    void applyBgs();
};

} // namespace zumbrel
