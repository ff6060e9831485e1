#include "game/level/ColorManager.h"

namespace zumbrel {

// Nothing yet: the component exists so that the hub finds it.

} // namespace zumbrel
