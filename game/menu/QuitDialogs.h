#pragma once
// The two quit questions: QUIT LEVEL? in a level (back to the menu) and the main menu's (leave
// the game), and the device's back key that opens and closes them.
// Its operations are registered under "GameButtonManager", the owner name the scene's bindings
// and the driver scripts use.

#include <string>

#include "engine/Component.h"

namespace zumbrel {

class QuitDialogs : public Behaviour<QuitDialogs> {
public:
    Ref<GameObject> quitpanel;      // in-level quit dialog
    Ref<GameObject> quitpanelMain;  // main-menu quit dialog

    void awake() override;

    void quit();
    void quitYes(GameObject* panel) { quitYes(panel, true); }
    void quitYes(GameObject* panel, bool soundOff);
    void quitNo(GameObject* panel);
    void quitYesMain();
    void quitNoMain(GameObject* panel);
    void quitAction();
    // The device's back key (the browser's back too): on the menu it closes the topmost open
    // panel, else asks to quit (and closes that question); in a level it toggles QUIT LEVEL?.
    void backKey();
    void quitEnter();
    void restart();
};

} // namespace zumbrel
