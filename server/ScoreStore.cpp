#include "server/ScoreStore.h"

#include <algorithm>

namespace zumbrel::server {

RankWindow windowAround(int64_t rank, int64_t count, int size) {
    if (rank < 1 || rank > count || size < 1) return {};
    // Slightly more rows above than below: a player looks at whom to overtake.
    int64_t first = std::max<int64_t>(1, rank - size / 2);
    const int64_t last = std::min<int64_t>(count, first + size - 1);
    first = std::max<int64_t>(1, last - size + 1);
    return {first, last};
}

} // namespace zumbrel::server
