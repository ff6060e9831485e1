/*
 * Composes board replies and write-then-read saves from a backend's basic calls, for stores that
 * do not override them, and computes the window of rows around a player.
 */
#include "server/ScoreStore.h"

#include <algorithm>

namespace zumbrel::server {

void ScoreStore::boardParts(int32_t boardId, const std::string& uid, const BoardShape& shape, BoardParts& out) {
    const Board b = board(boardId, uid, shape);
    // A fresh shared string each time, so top rows handed out by an earlier call are not altered.
    auto top = std::make_shared<std::string>();
    for (const auto& r : b.top) appendBoardRow(*top, {r.rank, r.uid, r.nick, r.score, r.savedLevel});
    out.top = std::move(top);
    out.around.clear();
    for (const auto& r : b.around) appendBoardRow(out.around, {r.rank, r.uid, r.nick, r.score, r.savedLevel});
    out.rank = b.rank;
}

void ScoreStore::saveBestThenBoard(const PlayerUpdate& update, const BoardShape& shape, BoardParts& out) {
    saveBest(update);
    boardParts(kWorldBoard, update.uid, shape, out);
}

void ScoreStore::updateNickThenBoard(const std::string& uid, const std::string& nick, const BoardShape& shape,
                                     BoardParts& out) {
    updateNick(uid, nick);
    boardParts(kWorldBoard, uid, shape, out);
}

void ScoreStore::saveTournamentThenBoard(int32_t tournamentId, const PlayerUpdate& update, const BoardShape& shape,
                                         BoardParts& out) {
    saveTournament(tournamentId, update);
    boardParts(tournamentId, update.uid, shape, out);
}

RankWindow windowAround(int64_t rank, int64_t count, int size) {
    // The default window, 1 to 0, is the empty one.
    if (rank < 1 || rank > count || size < 1) return {};
    // Slightly more rows above than below: a player looks at whom to overtake.
    int64_t first = std::max<int64_t>(1, rank - size / 2);
    const int64_t last = std::min<int64_t>(count, first + size - 1);
    // Near the end the window moves up to stay full: rank 100 of 100 with size 11 gives 95 to 100
    // at first, then 90 to 100.
    first = std::max<int64_t>(1, last - size + 1);
    return {first, last};
}

} // namespace zumbrel::server
