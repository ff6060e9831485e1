#include "game/gameplay/CompactNumber.h"

namespace zumbrel {

std::string compactNumber(int value) {
    if (value < 1000) return std::to_string(value);
    // Truncated, never rounded: 1099 must not claim 1.1k before the player has it.
    return std::to_string(value / 1000) + "." + std::to_string((value % 1000) / 100) + "k";
}

} // namespace zumbrel
