#pragma once
// The board reply, written straight into its text: the one place that knows how a board row and
// a board reply look on the wire. The layout is the game's ScoreItem and ScoreResult records
// (platform/ScoreRecords.h) member for member, in their order and compact, byte for byte what
// JsonRecord::write gives for the same values; BoardJsonTest holds the two together.
//
// The top rows are the same for every reader until the board changes, so stores keep them
// written once (BoardParts::top) and every reply copies that text in; only the rows around the
// player are written per reply.
//
// No row carries its player's uid: a uid is all it takes to claim an unclaimed player, so a
// board shows nicks and scores only. The one exception is the reader's own row, which
// writeBoardReply marks with the reader's uid (the game finds its row by it).

#include "server/TournamentSchedule.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zumbrel::server {

struct BoardRowView {
    int32_t rank = 0;
    std::string_view uid;
    std::string_view nick;
    int32_t score = 0;
    int32_t savedLevel = 0;
};

// What a store hands over for one board reply.
struct BoardParts {
    std::shared_ptr<const std::string> top; // the "top10" rows, comma-separated, no brackets
    std::string around;                     // the "rest" rows, likewise
    int32_t rank = 0;                       // the player's rank, 0 when not on the board
};

// Appends one row (a ScoreItem) with an empty uid, with a comma first when `out` already holds
// a row. `row.uid` is not written.
void appendBoardRow(std::string& out, const BoardRowView& row);

// The whole ScoreResult of a board reply for the reader `ownUid` (a uid as checked by
// ScoreRequest, digits only; empty for none): the reader's row, at rank `parts.rank`, carries it.
void writeBoardReply(std::string& out, const BoardParts& parts, const TournamentPeriod& period,
                     std::string_view ownUid = {});

// A JSON string literal, quotes included, escaped as the game's JSON writer escapes it.
void appendJsonString(std::string& out, std::string_view text);

} // namespace zumbrel::server
