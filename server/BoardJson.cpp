#include "server/BoardJson.h"

#include <charconv>

namespace zumbrel::server {

namespace {

void appendInt(std::string& out, int64_t v) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out.append(buf, end);
}

} // namespace

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t clean = 0; // start of the run that needs no escape
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + clean, i - clean);
        clean = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    out.append(text.data() + clean, text.size() - clean);
    out += '"';
}

void appendBoardRow(std::string& out, const BoardRowView& row) {
    if (!out.empty()) out += ',';
    out += "{\"rank\":";
    appendInt(out, row.rank);
    out += ",\"id\":0,\"uid\":\"\",\"nick\":";
    appendJsonString(out, row.nick);
    out += ",\"appver\":\"\",\"diamond\":\"\",\"score\":";
    appendInt(out, row.score);
    out += ",\"lastScore\":0,\"httpStatus\":0,\"resultCode\":0,\"savedLevel\":";
    appendInt(out, row.savedLevel);
    out += '}';
}

namespace {

// Copies `rows` into `out`, with `uid` in the row at `rank`. The row's head is unique: a nick's
// quotes are escaped, so the text {"rank":N,"id":0,"uid":"" only ever starts a row.
void appendRowsMarking(std::string& out, std::string_view rows, int32_t rank, std::string_view uid) {
    if (uid.empty() || rank < 1) {
        out += rows;
        return;
    }
    std::string head = "{\"rank\":";
    appendInt(head, rank);
    head += ",\"id\":0,\"uid\":\"";
    const size_t at = rows.find(head);
    if (at == std::string_view::npos) {
        out += rows;
        return;
    }
    const size_t cut = at + head.size();
    out.append(rows.substr(0, cut));
    // Digits only (ScoreRequest::checkUid): nothing to escape.
    out += uid;
    out.append(rows.substr(cut));
}

} // namespace

void writeBoardReply(std::string& out, const BoardParts& parts, const TournamentPeriod& period,
                     std::string_view ownUid) {
    out.reserve(out.size() + 200 + (parts.top ? parts.top->size() : 0) + parts.around.size());
    out += "{\"top10\":[";
    if (parts.top) appendRowsMarking(out, *parts.top, parts.rank, ownUid);
    out += "],\"rest\":[";
    appendRowsMarking(out, parts.around, parts.rank, ownUid);
    out += "],\"rank\":";
    appendInt(out, parts.rank);
    out += ",\"httpStatus\":200,\"resultCode\":0,\"lastRank\":0,\"tournamentId\":";
    appendInt(out, period.id);
    out += ",\"tournamentEndDate\":";
    appendJsonString(out, formatServerTime(period.endSeconds));
    out += '}';
}

} // namespace zumbrel::server
