/*
 * Gives each record one member list, in fields(), which hands a visitor every name together with a
 * reference to its member. The visitor decides what happens, so one list can serve for writing a
 * record or for filling it. What it sees is the order of the v calls, not that of the
 * declarations, so a new member needs both a declaration and a call in the right place. Numbers
 * start at 0 and texts empty, so a member that a visitor leaves alone keeps that default.
 */
#pragma once
// The three records the game and the score server exchange: one definition for both sides.
// JsonRecord keeps the declared order when writing, so these lists are the wire format: the
// client's body is a compact ScoreItem with its eleven members in this order. Do not reorder.

#include "platform/JsonRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zumbrel {

// Also the element type of both lists in ScoreResult, so a name added here appears in their
// entries too. id is the one 64-bit number; an int32_t would cut values above 2147483647.
struct ScoreItem {
    int32_t rank = 0;
    int64_t id = 0;
    std::string uid;
    std::string nick;
    std::string appver;
    std::string diamond;
    int32_t score = 0;
    int32_t lastScore = 0;
    int32_t httpStatus = 0;
    int32_t resultCode = 0;
    int32_t savedLevel = 0;

    // Not const, because the references let a visitor assign to the members; a const record cannot
    // be passed through it.
    template <typename V>
    void fields(V& v) {
        v("rank", rank);
        v("id", id);
        v("uid", uid);
        v("nick", nick);
        v("appver", appver);
        v("diamond", diamond);
        v("score", score);
        v("lastScore", lastScore);
        v("httpStatus", httpStatus);
        v("resultCode", resultCode);
        v("savedLevel", savedLevel);
    }
};

struct ScoreResult {
    std::vector<ScoreItem> top10;
    std::vector<ScoreItem> rest;
    int32_t rank = 0;
    int32_t httpStatus = 0;
    int32_t resultCode = 0;
    int32_t lastRank = 0;
    int32_t tournamentId = 0;
    std::string tournamentEndDate;

    template <typename V>
    void fields(V& v) {
        // The two lists reach the visitor as vectors of records, so V has to accept those besides
        // numbers and texts, and visit each ScoreItem in turn.
        v("top10", top10);
        v("rest", rest);
        v("rank", rank);
        v("httpStatus", httpStatus);
        v("resultCode", resultCode);
        v("lastRank", lastRank);
        v("tournamentId", tournamentId);
        v("tournamentEndDate", tournamentEndDate);
    }
};

// Switches such as isPrivateAdsActive are int32_t rather than bool, so the visitor is handed a
// number for them.
struct RemoteData {
    int32_t isPrivateAdsActive = 0;
    int32_t isCountDownActive = 0;
    std::string systemTime;
    std::string systemTime2;
    int32_t version = 0;
    int32_t version2 = 0;
    int32_t versionEn = 0;
    int32_t version2En = 0;
    int32_t versionEs = 0;
    int32_t version2Es = 0;
    int32_t versionDe = 0;
    int32_t version2De = 0;
    int32_t versionDu = 0;
    int32_t version2Du = 0;
    int32_t versionRu = 0;
    int32_t version2Ru = 0;
    int32_t adFreqInSec = 0;
    int32_t adFreqInSecGlobal = 0;
    int32_t startAdLevel = 0;
    int32_t diamondAdAmount = 0;
    int32_t diamondIpucuCost = 0;
    int32_t diamondGameGiftVal = 0;
    std::string kampanyanameTR;
    std::string kampanyadescTR;
    int32_t kampanyaonTR = 0;
    int32_t kampanyaDiamondTR = 0;
    std::string kampanyanameDE;
    std::string kampanyadescDE;
    int32_t kampanyaonDE = 0;
    int32_t kampanyaDiamondDE = 0;
    int32_t httpStatus = 0;
    int32_t resultCode = 0;
    std::string message;
    std::string accessToken;
    std::string refreshToken;

    // The quoted names are the keys and their case is uneven: kampanyanameTR has a small n,
    // kampanyaDiamondTR a capital D. Tidying a spelling changes the key. The tokens are visited
    // like the rest, so a record written out whole carries them.
    template <typename V>
    void fields(V& v) {
        v("isPrivateAdsActive", isPrivateAdsActive);
        v("isCountDownActive", isCountDownActive);
        v("systemTime", systemTime);
        v("systemTime2", systemTime2);
        v("version", version);
        v("version2", version2);
        v("versionEn", versionEn);
        v("version2En", version2En);
        v("versionEs", versionEs);
        v("version2Es", version2Es);
        v("versionDe", versionDe);
        v("version2De", version2De);
        v("versionDu", versionDu);
        v("version2Du", version2Du);
        v("versionRu", versionRu);
        v("version2Ru", version2Ru);
        v("adFreqInSec", adFreqInSec);
        v("adFreqInSecGlobal", adFreqInSecGlobal);
        v("startAdLevel", startAdLevel);
        v("diamondAdAmount", diamondAdAmount);
        v("diamondIpucuCost", diamondIpucuCost);
        v("diamondGameGiftVal", diamondGameGiftVal);
        v("kampanyanameTR", kampanyanameTR);
        v("kampanyadescTR", kampanyadescTR);
        v("kampanyaonTR", kampanyaonTR);
        v("kampanyaDiamondTR", kampanyaDiamondTR);
        v("kampanyanameDE", kampanyanameDE);
        v("kampanyadescDE", kampanyadescDE);
        v("kampanyaonDE", kampanyaonDE);
        v("kampanyaDiamondDE", kampanyaDiamondDE);
        v("httpStatus", httpStatus);
        v("resultCode", resultCode);
        v("message", message);
        v("accessToken", accessToken);
        v("refreshToken", refreshToken);
    }
};

} // namespace zumbrel
