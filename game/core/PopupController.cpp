#include "game/core/PopupController.h"

namespace zumbrel {

void PopupController::reset() {}

} // namespace zumbrel
