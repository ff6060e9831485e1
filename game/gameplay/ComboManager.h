#pragma once
// Hits that follow each other within three seconds make a chain; from the second hit on a banner
// grows in with the chain's length ("DOUBLE", 3, 4, ...) and a rank word and colour from the
// table. Each rank word is reported once per chain to the player's current mission. The clocks
// run on real time, so slow motion neither stretches nor breaks a chain.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Color.h"
#include "game/core/Hook.h"

namespace zumbrel {

struct ComboData {
    int startVal = 0;        // the chain length from which this row applies
    std::string comboText;   // the rank word
    Color color = Color::white();
};

class ComboManager : public Behaviour<ComboManager> {
public:
    // How long a chain waits for its next hit.
    static constexpr double kChainSeconds = 3.0;

    Ref<GameObject> comboobj;  // the banner
    Ref<GameObject> text;      // the count
    Ref<GameObject> subText;   // the rank word

    int val = 0;
    double lastCombo = 0;   // real time of the last counted hit
    double appearTime = 0;  // real time the banner was last shown
    bool appeared = false;
    int disappearTime = 3;
    bool systemOn = true;
    // Ordered by rising startVal.
    std::vector<ComboData> comboDatas = {
        {2, "NICE", Color::hex(0x8cf55a)},   {3, "GOOD", Color::hex(0x7bf0ff)},
        {5, "GREAT", Color::hex(0xffd23f)},  {8, "AWESOME", Color::hex(0xff9ab0)},
        {12, "UNSTOPPABLE", Color::hex(0xff7a1e)},
    };
    std::string informedCombos;
    // A rank word shown for the first time in a level: true when a current mission counted it
    // (plugged in at set-up by game/flow).
    std::function<bool(const std::string& word)> comboCounted;
    // The last word the banner showed ("" before the first chain), for the driver.
    std::string lastWord;

    void awake() override;
    void update() override;

    void combo();
    void resetCombos();
    void appear();
    void disAppear();
    void setText();
    // The last row whose startVal is at most val, or null.
    const ComboData* getProperComboData() const;

private:
    static double now();
};

} // namespace zumbrel
