/*
 * Supplies nicknames from a fixed catalogue and draws four different ones at random.
 */
#include "game/online/NameGenerator.h"

#include <algorithm>

#include "engine/Random.h"

namespace zumbrel {

std::vector<std::string> NameGenerator::names() {
    return {"shadow",   "xXblazeXx", "kitty99",  "Rocket",    "nova2007", "pixelpro", "Luna",     "drifter",
            "xxbolt",   "Tornado77", "mango",    "Zeno",      "ghostx",   "Ace1234",  "bubbles",  "Viper",
            "sunny88",  "Wolfie",    "xkirax",   "frosty",    "Maverick", "coco12",   "storm",    "Pepper",
            "turbo2010","Ninja",     "lilbean",  "Blitz",     "xxmoon",   "rider3",   "Sparky",   "pumpkin",
            "Falcon",   "jazzy",     "Comet99",  "orbit",     "Tiger",    "noodle",   "Hawk2468", "skyler",
            "Dash",     "cookiex",   "Phoenix",  "marble",    "Zigzag",   "echo5"};
}

std::vector<std::string> NameGenerator::getRandom4Name() const {
    const std::vector<std::string> all = names();
    std::vector<std::string> picked;
    // A name drawn twice is thrown away and drawn again. The loop can end only if the catalogue
    // holds at least four different names; it now has 46.
    while (picked.size() < 4) {
        // The size is passed as the upper bound, so range must leave that bound out for the index
        // to stay inside the list.
        const std::string& name = all[static_cast<size_t>(Random::global().range(0, static_cast<int>(all.size())))];
        if (std::find(picked.begin(), picked.end(), name) == picked.end()) picked.push_back(name);
    }
    return picked;
}

} // namespace zumbrel
