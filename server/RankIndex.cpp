/*
 * Keeps two views of one board in step: byUid_ gives a player's key and tree_ orders the rows by
 * it, so put() has to change both.
 */
#include "server/RankIndex.h"

#include <algorithm>

namespace zumbrel::server {

std::optional<RankKey> RankIndex::find(const std::string& uid) const {
    auto it = byUid_.find(uid);
    if (it == byUid_.end()) return std::nullopt;
    return it->second;
}

void RankIndex::put(const std::string& uid, RankKey key, const void* payload) {
    auto it = byUid_.find(uid);
    if (it != byUid_.end()) {
        if (it->second == key) {
            if (payload) tree_.find(key)->second.payload = payload;
            return;
        }
        // A null payload on a move keeps the one held, read here before the erase destroys its
        // row.
        if (!payload) payload = tree_.find(it->second)->second.payload;
        tree_.erase(it->second);
        it->second = key;
    } else {
        byUid_.emplace(uid, key);
    }
    // Keys must be unique across players: the tree refuses a second row with an equal key.
    tree_.insert({key, Row{uid, payload}});
}

int64_t RankIndex::rankOf(const std::string& uid) const {
    auto it = byUid_.find(uid);
    if (it == byUid_.end()) return 0;
    // order_of_key counts the keys sorting before this one, 0 for the best player.
    return static_cast<int64_t>(tree_.order_of_key(it->second)) + 1;
}

std::vector<RankedEntry> RankIndex::range(int64_t first, int64_t last) const {
    std::vector<RankedEntry> rows;
    first = std::max<int64_t>(first, 1);
    last = std::min<int64_t>(last, static_cast<int64_t>(tree_.size()));
    if (first > last) return rows;
    rows.reserve(static_cast<size_t>(last - first + 1));
    auto it = tree_.find_by_order(static_cast<size_t>(first - 1));
    for (int64_t rank = first; rank <= last && it != tree_.end(); ++rank, ++it)
        rows.push_back({rank, it->first, &it->second.uid});
    return rows;
}

} // namespace zumbrel::server
