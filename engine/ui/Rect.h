#pragma once
// The rectangle lives with the drawing types (render draws rectangles and knows no UI).
#include "engine/render/Rect.h"
