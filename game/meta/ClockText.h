#pragma once
// The countdowns' clock faces: each field with a leading 0 below 10.

#include <string>

namespace zumbrel {

inline std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

} // namespace zumbrel
