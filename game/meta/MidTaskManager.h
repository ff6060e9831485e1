#pragma once
// The level-group strip of the level-end panels: the four levels of the saved level's group
// (1-4, 5-8, ...) with the ones reached so far marked.

#include <vector>

#include "engine/Component.h"

namespace zumbrel {

class MidTaskManager : public Behaviour<MidTaskManager> {
public:
    // Four level markers each, each with a "text" child, on the two panels that carry the strip.
    std::vector<Ref<GameObject>> levelObject, levelObjectNew;
    // Their four completion marks.
    std::vector<Ref<GameObject>> completedObject, completedObjectNew;
    Ref<GameObject> progressPanel;

    // The first level of the group of four that holds `level`.
    static int groupStart(int level) { return ((level - 1) / 4) * 4 + 1; }

    void initTask();
};

} // namespace zumbrel
