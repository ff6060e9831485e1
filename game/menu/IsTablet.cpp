/*
 * Reads the screen size on each enable and writes it to the debug log, keeping no state.
 */
#include "game/menu/IsTablet.h"

#include <string>

#include "engine/Input.h"
#include "engine/Log.h"

namespace zumbrel {

void IsTablet::onEnable() {
    const int width = Input::screenWidth();
    const int height = Input::screenHeight();
    Log::debug("Screen.height: " + std::to_string(height));
    Log::debug("Screen.width: " + std::to_string(width));
    // A height of 0 gives 0 instead of a division by zero; 1536 by 2048 gives 0.75.
    const double ratio = height > 0 ? static_cast<double>(width) / static_cast<double>(height) : 0.0;
    Log::debug("Ratio: w/h: " + std::to_string(ratio));
}

} // namespace zumbrel
