#pragma once
// The five-star rating panel: four or five stars lead to the store page, fewer to a mail to
// the support address. An untouched panel counts as five stars.

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zumbrel {

class GameObject;

class RateUsManager : public Behaviour<RateUsManager> {
public:
    // A star that is not chosen keeps its colour at this opacity.
    static constexpr float kDimmed = 0.36f;

    Ref<GameObject> button1, button2, button3, button4, button5;
    int lastClicked = 5;

    void awake() override;
    void start() override;

    void clickButton1() { clickButton(1); }
    void clickButton2() { clickButton(2); }
    void clickButton3() { clickButton(3); }
    void clickButton4() { clickButton(4); }
    void clickButton5() { clickButton(5); }
    // Stars 1..k opaque, the others dimmed; k is the choice.
    void clickButton(int k);
    void rateIt();
    void closeIt();

    // What the panel's choices lead to, done by the menu (plugged in when the hub starts): the
    // store page, the support mail, closing the panel.
    std::function<void()> openStorePage;
    std::function<void()> sendMail;
    std::function<void()> closePanel;

    static void fadeButtonIn(GameObject* img);
    static void fadeButtonOut(GameObject* img);

private:
    GameObject* star(int k) const;
};

} // namespace zumbrel
