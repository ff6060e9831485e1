/*
 * Looks the component up afresh on each call, so no cached pointer can outlive its hub.
 */
#include "game/gameplay/PlayEvents.h"

#include "game/core/GlobalVariables.h"

namespace zumbrel {

PlayEvents& playEvents() {
    PlayEvents* events = theHub().gameObject()->getComponent<PlayEvents>();
    if (!events) throw MissingReference("no PlayEvents on the hub's object");
    return *events;
}

} // namespace zumbrel
