#pragma once
// One board held in memory as an order-statistic tree, so that a rank, and the row at a rank,
// cost O(log n) however many players there are. SQLite has no such index of its own (counting
// the rows above a score walks them), so the SQLite backend keeps one RankIndex per live board
// and rebuilds it from the file on start. Not thread-safe: the owner locks.

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zumbrel::server {

// A place on a board: `seq` is a store-wide counter taken when the score was reached, so the
// earlier of two equal scores sorts first.
struct RankKey {
    int32_t score = 0;
    int64_t seq = 0;

    bool operator<(const RankKey& other) const {
        if (score != other.score) return score > other.score;
        return seq < other.seq;
    }
    bool operator==(const RankKey& other) const = default;
};

struct RankedEntry {
    int64_t rank = 0;
    RankKey key;
    const std::string* uid = nullptr; // valid until the index next changes
};

class RankIndex {
public:
    std::optional<RankKey> find(const std::string& uid) const;

    // Places the player at `key`, moving them if they were elsewhere. `payload` rides along with
    // the row (the owner's record of the player, so that reading a row needs no second lookup);
    // it must stay valid while the player is on the board.
    void put(const std::string& uid, RankKey key, const void* payload = nullptr);

    // 1-based rank, 0 when the player is not on the board.
    int64_t rankOf(const std::string& uid) const;

    size_t size() const { return byUid_.size(); }

    // Rows with ranks first … last (1-based, inclusive), clipped to the board.
    std::vector<RankedEntry> range(int64_t first, int64_t last) const;

    // The same rows without building a list: visit(rank, key, uid, payload) for each.
    template <typename Visit>
    void forEachInRange(int64_t first, int64_t last, Visit&& visit) const {
        first = std::max<int64_t>(first, 1);
        last = std::min<int64_t>(last, static_cast<int64_t>(tree_.size()));
        if (first > last) return;
        auto it = tree_.find_by_order(static_cast<size_t>(first - 1));
        for (int64_t rank = first; rank <= last && it != tree_.end(); ++rank, ++it)
            visit(rank, it->first, it->second.uid, it->second.payload);
    }

private:
    struct Row {
        std::string uid;
        const void* payload = nullptr;
    };
    using Tree = __gnu_pbds::tree<RankKey, Row, std::less<RankKey>, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;
    Tree tree_;
    std::unordered_map<std::string, RankKey> byUid_;
};

} // namespace zumbrel::server
