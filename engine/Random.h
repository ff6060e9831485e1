#pragma once
// The seeded random source behind every draw the game makes. One process-wide instance, which
// tests and the driver reseed (or replace) so that layouts and fights repeat exactly.

#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace zumbrel {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    virtual ~Random() = default;

    void seed(uint64_t s) { engine_.seed(s); }
    // R(a, b): a ≤ value < b; a range with b ≤ a yields a.
    virtual int range(int a, int b);
    // A float in [a, b].
    virtual float rangeFloat(float a, float b);
    // A uniform pick; an empty list is a caller's fault and throws.
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        if (items.empty()) throw std::out_of_range("Random::pick of an empty list");
        return items[static_cast<size_t>(range(0, static_cast<int>(items.size())))];
    }

    static Random& global();
    // Replaces the process-wide source (tests may install a scripted one); null restores a
    // fresh default-seeded source.
    static void setGlobal(std::shared_ptr<Random> random);

private:
    std::mt19937_64 engine_;
};

} // namespace zumbrel
