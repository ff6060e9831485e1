#pragma once
// The device's back key (Esc on a desktop): in the frame it is pressed, the button manager's
// backKey() runs, which closes the topmost open panel on the menu (then asks to quit) and opens
// or closes the level's quit dialog during play.

#include "engine/Component.h"

namespace zumbrel {

class BackKeyWatcher : public Behaviour<BackKeyWatcher> {
public:
    void update() override;
};

} // namespace zumbrel
