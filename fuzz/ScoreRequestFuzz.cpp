// Score server request bodies: any bytes give a checked update or a BadRequest with a 4xx
// status, and what is accepted holds to the checks stores rely on.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "server/ScoreRequest.h"

using namespace zumbrel::server;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    for (const auto kind : {ScoreRequest::Kind::ScoreSave, ScoreRequest::Kind::NickUpdate,
                            ScoreRequest::Kind::TournamentSave}) {
        PlayerUpdate update;
        try {
            update = ScoreRequest::parse(body, kind);
        } catch (const BadRequest& e) {
            FUZZ_CHECK(e.status() >= 400 && e.status() < 500);
            continue;
        }
        try {
            ScoreRequest::checkUid(update.uid);
            if (kind != ScoreRequest::Kind::NickUpdate || !update.nick.empty())
                FUZZ_CHECK(ScoreRequest::cleanNick(update.nick, 32) == update.nick);
        } catch (const BadRequest&) {
            FUZZ_CHECK(!"an accepted update holds a uid or nick the checks refuse");
        }
        FUZZ_CHECK(update.score >= 0 && update.savedLevel >= 0);
    }
    return 0;
}
