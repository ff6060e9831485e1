/*
 * Draws numbers from a seeded engine and keeps the shared instance in a replaceable slot.
 */
#include "engine/Random.h"

namespace zumbrel {

int Random::range(int a, int b) {
    if (b <= a) return a;
    // The distribution includes both ends, hence b - 1: range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> dist(a, b - 1);
    return dist(engine_);
}

float Random::rangeFloat(float a, float b) {
    if (b <= a) return a;
    std::uniform_real_distribution<float> dist(a, b);
    return dist(engine_);
}

namespace {
std::shared_ptr<Random>& globalSlot() {
    static std::shared_ptr<Random> random = std::make_shared<Random>(1);
    return random;
}
} // namespace

Random& Random::global() { return *globalSlot(); }

void Random::setGlobal(std::shared_ptr<Random> random) {
    globalSlot() = random ? std::move(random) : std::make_shared<Random>(1);
}

} // namespace zumbrel
