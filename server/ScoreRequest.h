#pragma once
// Turns what a client sent into checked values, or refuses it. Everything that reaches a store
// has passed through here: a uid is 1 to 20 decimal digits; a nick is trimmed, 1 to 32
// characters of valid UTF-8 with no control or direction-override characters; an appver is at
// most 32 such characters; scores and levels are JSON integers from 0 to 2^31 - 1. A refused
// request throws BadRequest with the status to answer and a message safe to send back.

#include "server/ScoreStore.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace zumbrel::server {

class BadRequest : public std::runtime_error {
public:
    BadRequest(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

struct ScoreRequestLimits {
    size_t maxNickChars = 32;
    size_t maxAppverChars = 32;
};

class ScoreRequest {
public:
    enum class Kind {
        ScoreSave,      // uid, nick and score are required
        NickUpdate,     // uid and nick are required; the score is ignored
        TournamentSave, // as ScoreSave
    };

    // Reads a ScoreItem body. Unknown members are ignored, as the game's own reader does; a
    // declared member of the wrong kind is refused.
    static PlayerUpdate parse(std::string_view body, Kind kind, const ScoreRequestLimits& limits = {});

    // A uid from a path or a body: throws BadRequest unless it is 1 to 20 decimal digits.
    static void checkUid(std::string_view uid);

    // The nick as stored: surrounding spaces removed; throws BadRequest when what is left is
    // empty, too long, not UTF-8 or holds a forbidden character.
    static std::string cleanNick(std::string_view nick, size_t maxChars);
};

} // namespace zumbrel::server
