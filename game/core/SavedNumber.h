#pragma once
// Saved numbers as the game reads them back: every one has a range, and a value outside it (a
// damaged or hand-edited save, a build that stored it with another type) is read as the nearest
// sensible value with a log line. Nothing is written back: the stored value stays as it is until
// the game saves a new one, so a wrong guess here never destroys what was there.
//
// Read leniently, because what a save holds is outside input:
// - an integer: clamped to the range;
// - a real (an older build that saved it as a float): a finite one is truncated toward zero and
//   clamped, NaN counts as absent;
// - a text holding a number ("410", " 410 ", "4.1e2"): that number; any other text is absent.
// An absent key reads as the caller's fallback (which is not clamped: it is the game's own).

#include <cstdint>
#include <limits>
#include <string>

namespace zumbrel {

class Store;

int readSavedInt(const Store* store, const std::string& key, int fallback, int64_t min, int64_t max);
float readSavedFloat(const Store* store, const std::string& key, float fallback, float min, float max);

// a + b kept within [min, max]: a saved counter that is already at the edge stays there instead
// of wrapping round to a negative number.
constexpr int saturatingAdd(int a, int64_t b, int64_t min = std::numeric_limits<int>::min(),
                            int64_t max = std::numeric_limits<int>::max()) {
    // b itself may be anything; halve the wide sum's range first so it cannot overflow either.
    constexpr int64_t kWide = int64_t{1} << 62;
    const int64_t bb = b > kWide ? kWide : (b < -kWide ? -kWide : b);
    const int64_t sum = static_cast<int64_t>(a) + bb;
    return static_cast<int>(sum < min ? min : (sum > max ? max : sum));
}

} // namespace zumbrel
