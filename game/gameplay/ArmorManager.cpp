#include "game/gameplay/ArmorManager.h"

#include <stdexcept>

namespace zumbrel {

void ArmorManager::setArmorPrice(int index, int price) {
    if (index < 0 || index >= static_cast<int>(armorPrices.size())) throw std::out_of_range("armor index " + std::to_string(index));
    armorPrices[static_cast<size_t>(index)] = price;
}

} // namespace zumbrel
