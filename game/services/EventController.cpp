#include "game/services/EventController.h"

namespace zumbrel {

void EventController::timer() {}

} // namespace zumbrel
