#pragma once
// The short form of gold, points and board values on screen: 12345 reads 12.3k, so the
// counters keep their width however rich the player gets.

#include <string>

namespace zumbrel {

// Below 1000 the plain decimal; from 1000 on, whole thousands, one truncated decimal and "k".
std::string compactNumber(int value);

} // namespace zumbrel
