#pragma once
// Where players and boards live. Two backends implement it (SQLite in one file for a single
// process, Redis for several processes behind a load balancer) and pass one test suite, so the
// HTTP layer never knows which one it talks to.
//
// A board orders its players by score, higher first, and among equal scores by who reached the
// score first. A player's rank is 1 + the number of players ahead of them in that order, so ranks
// are unique and exact. Board 0 is the world board (each player's best score); board N > 0 is
// tournament N (each player's best score in it: a tournament score never goes down).

#include "server/BoardJson.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zumbrel::server {

// The backend could not do its job (disk full, Redis gone). Callers answer 503 and change nothing
// they know of; the backend guarantees that a failed call left no half-written state.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a save brings in, already checked by the request layer.
struct PlayerUpdate {
    std::string uid;
    std::string nick;
    std::string appver;
    int32_t score = 0;
    int32_t savedLevel = 0;
    // Set by the write guard (server seconds): the store remembers the player's resulting score
    // on the saved board and this time in the player's GuardRecord, with the save. 0: not.
    int64_t paceAt = 0;
    // Set by the write guard when the uid has no key yet: the write also registers this key hash
    // for the uid, in the same commit as the write itself (so the claim is exactly as durable as
    // the save it came with). When another key was registered first, the write changes nothing
    // and the store throws KeyTaken.
    std::string claimKeyHash = {};
};

// What the write guard (WriteGuard.h) keeps of a player: the hash of their key and, per kind of
// board, the score they had at their last growing save and when.
struct GuardRecord {
    std::string keyHash;          // empty: no key registered yet
    int32_t worldScore = -1;      // -1: no save seen since the guard began
    int64_t worldAt = 0;
    int32_t tournamentId = 0;     // the tournament of the three below; 0: none
    int32_t tournamentScore = 0;
    int64_t tournamentAt = 0;
};

// A write's claim lost: the uid got another key first. Nothing of the write was stored. Not a
// store failure (the store works); the server answers it as it answers a wrong key.
class KeyTaken : public std::runtime_error {
public:
    KeyTaken() : std::runtime_error("the uid has another key") {}
};

struct BoardRow {
    int32_t rank = 0;
    std::string uid;
    std::string nick;
    int32_t score = 0;
    int32_t savedLevel = 0;
};

struct Board {
    std::vector<BoardRow> top;    // ranks 1 … shape.top
    std::vector<BoardRow> around; // a window of rows that holds the player's own row
    int32_t rank = 0;             // the player's rank, 0 when the player is not on this board
};

struct BoardShape {
    int top = 10;    // rows from the head of the board
    int around = 11; // size of the window around the player
};

constexpr int32_t kWorldBoard = 0;

class ScoreStore {
public:
    virtual ~ScoreStore() = default;

    virtual const char* backendName() const = 0;

    // Keeps the player's best world score: a lower or equal score leaves the score and its place
    // among equals unchanged; nick, appver and savedLevel are always taken.
    virtual void saveBest(const PlayerUpdate& update) = 0;

    // Changes the nick only. An unknown player is remembered by nick but joins no board.
    virtual void updateNick(const std::string& uid, const std::string& nick) = 0;

    // Keeps the player's best score in tournament `tournamentId` (> 0), as saveBest does for the
    // world: a tournament score never goes down within a tournament; nick, appver and savedLevel
    // are taken as in saveBest.
    virtual void saveTournament(int32_t tournamentId, const PlayerUpdate& update) = 0;

    virtual Board board(int32_t boardId, const std::string& uid, const BoardShape& shape) = 0;

    // The same board as written for a reply (see BoardJson.h). The default writes board()'s
    // rows; the stores write theirs directly and keep the top rows written between changes.
    virtual void boardParts(int32_t boardId, const std::string& uid, const BoardShape& shape, BoardParts& out);

    // A write and then the board it changed, as the save routes answer. The default is the two
    // calls; a store may do both in one round trip. The board is read after the write committed.
    virtual void saveBestThenBoard(const PlayerUpdate& update, const BoardShape& shape, BoardParts& out);
    virtual void updateNickThenBoard(const std::string& uid, const std::string& nick, const BoardShape& shape,
                                     BoardParts& out);
    virtual void saveTournamentThenBoard(int32_t tournamentId, const PlayerUpdate& update, const BoardShape& shape,
                                         BoardParts& out);

    // True when board reads are served from this process's memory and never wait (the HTTP layer
    // then answers them on its event loop instead of a worker thread).
    virtual bool readsFromMemory() const { return false; }

    // Loads many world scores at once with saveBest's rules (moving players from another server,
    // filling a bench); one transaction or pipeline rather than one round-trip per player.
    virtual void importPlayers(const std::vector<PlayerUpdate>& players) = 0;

    // True when the backend answers; the health check reports it.
    virtual bool healthy() = 0;

    // Registers `keyHash` for `uid` unless the uid already has one, as one step that no other
    // claim can come between; returns the player's record as it is afterwards. The caller
    // compares the record's hash with its own.
    virtual GuardRecord claimKey(const std::string& uid, const std::string& keyHash) = 0;

    // The player's guard record as stored, without claiming anything (a write then carries its
    // claim in PlayerUpdate::claimKeyHash).
    virtual GuardRecord guardRecord(const std::string& uid) = 0;
};

// The window of `size` rows around the row at `rank` on a board of `count` rows, as 1-based
// inclusive ranks [first, last], kept inside the board. Both backends use it so that their
// replies match row for row. Returns first > last when there is nothing to show.
struct RankWindow {
    int64_t first = 1;
    int64_t last = 0;
};
RankWindow windowAround(int64_t rank, int64_t count, int size);

} // namespace zumbrel::server
