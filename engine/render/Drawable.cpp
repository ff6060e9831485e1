#include "engine/render/Drawable.h"

namespace zumbrel {

namespace {
// Main thread only, like the rest of the scene.
uint64_t g_nextSerial = 1;
} // namespace

Drawable::Drawable() : serial_(g_nextSerial++) {}

Drawable::Drawable(const Drawable& other) : Component(other), sortingOrder(other.sortingOrder), serial_(g_nextSerial++) {}

} // namespace zumbrel
