#pragma once
// Who may change a player's rows, and which scores play can reach. Every save, nick update and
// tournament save passes here before it reaches a store:
//
// - The request carries the player's key in the X-Zumbrel-Key header (32 to 128 letters, digits,
//   '-' or '_'; the game makes 64 hex digits once per installation). The first write for a uid
//   registers the key's SHA-256 hash, also for a uid saved before keys existed (it claims its
//   uid on first use); every later write must bring a key of the same hash, compared in
//   constant time. No key: 401. Another key: 403. The key itself is never stored or logged.
// - A world score above `maxScore`, or one that grew faster than `scorePerSecond` (plus
//   `scoreBurst` at once) since the player's last growing save, is refused with 422; the same for
//   tournament scores with their own three limits, counted from the tournament's start for a
//   player's first save in it. A score that does not grow is never refused for its pace.
// - A tournament save names the tournament its points belong to in X-Zumbrel-Tournament. The
//   running one is taken; the one before it too, until `lateTournamentSaveSeconds` after its end
//   (a race finished before the end whose save could only go later); any other is 409. Without
//   the header the running tournament is meant, as older games send.

#include "server/ScoreRequest.h"
#include "server/ScoreStore.h"
#include "server/TournamentSchedule.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zumbrel::server {

struct WriteGuardSettings {
    int32_t maxScore = 100'000'000;
    double scorePerSecond = 250;     // 0: no pace limit
    int32_t scoreBurst = 50'000;
    int32_t maxTournamentScore = 20'000'000;
    double tournamentPerSecond = 200; // 0: no pace limit
    int32_t tournamentBurst = 4'000;  // two doubled race wins
    int64_t lateTournamentSaveSeconds = 3600;
};

constexpr const char* kPlayerKeyHeader = "X-Zumbrel-Key";
constexpr const char* kTournamentHeader = "X-Zumbrel-Tournament";

// Hex SHA-256 of a player's key, as stored.
std::string hashPlayerKey(std::string_view key);

// Equal hashes, compared in time that does not depend on where they differ.
bool sameHash(std::string_view a, std::string_view b);

class WriteGuard {
public:
    WriteGuard(const WriteGuardSettings& settings, ScoreStore& store, const TournamentSchedule& schedule)
        : settings_(settings), store_(store), schedule_(schedule) {}

    // Checks the key header (empty view: none sent) for `uid`, registering it on first use.
    // Returns what the store keeps for the guard. Throws BadRequest 400, 401 or 403.
    GuardRecord admit(const std::string& uid, std::string_view keyHeader) const;

    // The same for a save: a uid without a key gets its claim in `update.claimKeyHash`, and the
    // store registers it in the save's own commit (a claim lost to another key there throws
    // KeyTaken, answered 403 like a wrong key).
    GuardRecord admit(std::string_view keyHeader, PlayerUpdate& update) const;

    // Checks a world save's score; sets `update.paceAt` when the store should remember its pace.
    // Throws BadRequest 422.
    void checkWorldScore(const GuardRecord& record, PlayerUpdate& update, int64_t now) const;

    // The tournament a save goes to (see the top of this file). Throws BadRequest 400 or 409.
    TournamentPeriod tournamentFor(std::string_view header, int64_t now) const;

    // As checkWorldScore, for tournament `period`.
    void checkTournamentScore(const GuardRecord& record, const TournamentPeriod& period, PlayerUpdate& update,
                              int64_t now) const;

private:
    static std::string checkedHash(std::string_view keyHeader);

    WriteGuardSettings settings_;
    ScoreStore& store_;
    const TournamentSchedule& schedule_;
};

} // namespace zumbrel::server
