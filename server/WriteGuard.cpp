/*
 * Decides whether a write may go on: who sends it, which tournament it belongs to, and whether its
 * score fits the time since the last growth. Both `admit` overloads check and hash the key header,
 * compare it with the hash kept for the uid and return the GuardRecord that the score checks take
 * as their baseline. For a tournament save, `tournamentFor` has to come before
 * `checkTournamentScore`, which needs its period. Refusals leave as BadRequest with an HTTP
 * status, and growth that counts for later pace checks sets `update.paceAt`.
 */
#include "server/WriteGuard.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cmath>

namespace zumbrel::server {

namespace {

bool keyCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
}

// The highest score that play can have reached from `from` at `since` by `now`.
int64_t reachable(int64_t from, int64_t since, int64_t now, double perSecond, int32_t burst) {
    // A `now` before `since`, as after a clock set back, counts as no time passed, so the bound
    // does not sink below `from` plus `burst`.
    const double seconds = std::max<double>(0, static_cast<double>(now - since));
    const double most = static_cast<double>(from) + burst + perSecond * seconds;
    // Casting a double beyond int64_t's range is undefined, so sums from 9.0e18 up, a little under
    // INT64_MAX, skip the cast.
    return most >= 9.0e18 ? INT64_MAX : static_cast<int64_t>(most);
}

} // namespace

// Hashes a fixed prefix and then the key, and spells the 32 digest bytes as 64 lowercase hex
// digits, high half first: 0x3f gives "3f". Changing the prefix would make registered keys stop
// matching.
std::string hashPlayerKey(std::string_view key) {
    // A key is 128 random bits or more: one round of SHA-256 is enough, there is nothing to guess.
    static constexpr std::string_view kDomain = "zumbrel player key\n";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    const bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1 &&
                    EVP_DigestUpdate(ctx, kDomain.data(), kDomain.size()) == 1 &&
                    EVP_DigestUpdate(ctx, key.data(), key.size()) == 1 && EVP_DigestFinal_ex(ctx, digest, &length) == 1;
    // Runs on failure too, before the throw; freeing a null context does nothing.
    EVP_MD_CTX_free(ctx);
    if (!ok) throw std::runtime_error("SHA-256 is not available");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

// Two empty strings do not match, so a record without a registered hash cannot pass as equal.
bool sameHash(std::string_view a, std::string_view b) {
    // Hashes have one length; a different one is no secret.
    if (a.size() != b.size() || a.empty()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Runs before either `admit` touches the store, so a missing or malformed key costs no store
// access.
std::string WriteGuard::checkedHash(std::string_view keyHeader) {
    if (keyHeader.empty()) throw BadRequest(401, std::string("a save needs the player's key in ") + kPlayerKeyHeader);
    if (keyHeader.size() < 32 || keyHeader.size() > 128)
        throw BadRequest(400, "a player's key is 32 to 128 letters, digits, '-' or '_'");
    for (char c : keyHeader)
        if (!keyCharacter(c)) throw BadRequest(400, "a player's key is 32 to 128 letters, digits, '-' or '_'");
    return hashPlayerKey(keyHeader);
}

GuardRecord WriteGuard::admit(const std::string& uid, std::string_view keyHeader) const {
    const std::string hash = checkedHash(keyHeader);
    // The hash that comes back decides, not the one sent: a uid held by another key fails the
    // comparison below.
    GuardRecord record = store_.claimKey(uid, hash);
    if (!sameHash(record.keyHash, hash)) throw BadRequest(403, "this key is not the player's");
    return record;
}

// Only reads the record, so a save refused later by a score check leaves its uid unclaimed.
// `update.uid` must be set before the call.
GuardRecord WriteGuard::admit(std::string_view keyHeader, PlayerUpdate& update) const {
    std::string hash = checkedHash(keyHeader);
    GuardRecord record = store_.guardRecord(update.uid);
    if (record.keyHash.empty()) {
        // First use: the save claims the uid as it commits (see PlayerUpdate::claimKeyHash).
        update.claimKeyHash = std::move(hash);
        return record;
    }
    if (!sameHash(record.keyHash, hash)) throw BadRequest(403, "this key is not the player's");
    return record;
}

// With the defaults, a best of 1'000 saved 10 seconds ago allows 1'000 + 50'000 + 250 * 10 =
// 53'500; 53'501 is refused.
void WriteGuard::checkWorldScore(const GuardRecord& record, PlayerUpdate& update, int64_t now) const {
    if (update.score <= record.worldScore) return; // no growth: the best stays as it is
    if (update.score > settings_.maxScore)
        throw BadRequest(422, "the score is above " + std::to_string(settings_.maxScore) + ", which play cannot reach");
    // A negative `worldScore` skips the pace check, leaving `maxScore` as the only bound.
    if (record.worldScore >= 0 && settings_.scorePerSecond > 0 &&
        update.score > reachable(record.worldScore, record.worldAt, now, settings_.scorePerSecond, settings_.scoreBurst))
        throw BadRequest(422, "the score grew faster than play allows since the last save");
    update.paceAt = now;
}

TournamentPeriod WriteGuard::tournamentFor(std::string_view header, int64_t now) const {
    const TournamentPeriod running = schedule_.at(now);
    if (header.empty()) return running;
    // Nine digits at most keep the number under 1'000'000'000, so `stoi` below cannot overflow.
    if (header.size() > 9 || header.find_first_not_of("0123456789") != std::string_view::npos)
        throw BadRequest(400, std::string(kTournamentHeader) + " is a tournament number");
    const int32_t id = std::stoi(std::string(header));
    if (id == running.id) return running;
    const TournamentPeriod before = schedule_.byId(running.id - 1);
    // The window's last second is excluded: with an end at 10'000 and 3'600 seconds of grace,
    // 13'599 is taken and 13'600 is not.
    if (id == before.id && now < before.endSeconds + settings_.lateTournamentSaveSeconds) return before;
    if (id > running.id) throw BadRequest(409, "tournament " + std::to_string(id) + " has not begun");
    throw BadRequest(409, "tournament " + std::to_string(id) + " is over; the running one is " +
                              std::to_string(running.id));
}

// With the defaults, a first save 60 seconds into a tournament may reach 0 + 4'000 + 200 * 60 =
// 16'000 points.
void WriteGuard::checkTournamentScore(const GuardRecord& record, const TournamentPeriod& period, PlayerUpdate& update,
                                      int64_t now) const {
    // A first save in a tournament grows from 0 at the tournament's start.
    const bool known = record.tournamentId == period.id;
    const int64_t from = known ? record.tournamentScore : 0;
    const int64_t since = known ? record.tournamentAt : schedule_.startOf(period);
    if (update.score <= from) return;
    if (update.score > settings_.maxTournamentScore)
        throw BadRequest(422, "the tournament score is above " + std::to_string(settings_.maxTournamentScore) +
                                  ", which play cannot reach");
    if (settings_.tournamentPerSecond > 0 &&
        update.score > reachable(from, since, now, settings_.tournamentPerSecond, settings_.tournamentBurst))
        throw BadRequest(422, "the tournament score grew faster than races allow since the last save");
    // A late save for the tournament before does not replace what is known of the running one.
    if (period.id >= record.tournamentId) update.paceAt = now;
}

} // namespace zumbrel::server
