#pragma once
// One collection of the chain (eggs, keys, horseshoes, stars): its count, kept in the store,
// and its goal, which follows remote configuration at every load.

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace zumbrel {

class Collectable {
public:
    std::string name;
    int collected = 0;
    int toBeCollected = 0;
    // The collection's icon on the game screen and in the collections row, each with a text
    // child "Text".
    Ref<GameObject> UIItem, UIItemOld;
    // What drops: a 2D body, optionally with a child "hint" for the very first drop.
    Ref<GameObject> item;

    // Count from the store (0 when missing); goal = the remote "collectable_" + name.
    void loadData();
    void saveData() const;
    // The goal is reached.
    bool checkData() const { return collected >= toBeCollected; }
    // Both icons' texts read count/goal.
    void setText() const;
    // The store key of the count.
    std::string getCollectedIndex() const { return "clctbl:" + name + ":collected"; }
};

} // namespace zumbrel
