#include "engine/Log.h"
namespace zumbrel { int appLibraryAnchor = 0; }
