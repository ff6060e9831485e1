/*
 * Empties the whole store whenever the component is enabled, if one exists.
 */
#include "game/core/RemoveData.h"

#include "game/core/GameServices.h"
#include "platform/Store.h"

namespace zumbrel {

void RemoveData::onEnable() {
    if (GameServices::store) GameServices::store->removeAll();
}

} // namespace zumbrel
