#include "game/level/LevelCurve.h"

#include <algorithm>

#include "game/core/RemoteDataManager.h"

namespace zumbrel {

LevelCurve::Band LevelCurve::band(int level, bool boss, int crowd, bool mover) {
    if (RemoteDataManager::getData("curveon") != 1) return {0, 0};
    const char* base = boss ? "curvebossbase" : "curvefloorbase";
    const char* step = boss ? "curvebossstep" : "curvefloorstep";
    const char* top = boss ? "curvebossmax" : "curvefloormax";
    const char* above = boss ? "curvebosscapabove" : "curvecapabove";
    // Nonsense values (a step of 0, a negative floor) fall back to what keeps the game playable:
    // no rise, at least one hit.
    const int perStep = RemoteDataManager::getData(step);
    const int rise = perStep > 0 ? (std::max(level, 1) - 1) / perStep : 0;
    const int most = std::max(1, RemoteDataManager::getData(top));
    // Every boss moves, so only a crowd relieves a boss; an enemy is relieved for either.
    const bool relieved = crowd > 1 || (mover && !boss);
    const int relief = relieved ? std::max(0, RemoteDataManager::getData("curvecrowdrelief")) : 0;
    const int floor = std::max(1, std::clamp(RemoteDataManager::getData(base) + rise, 1, most) - relief);
    return {floor, floor + std::max(0, RemoteDataManager::getData(above))};
}

int LevelCurve::shapedHealth(int level, int templateHealth, bool boss, int crowd, bool mover) {
    const Band b = band(level, boss, crowd, mover);
    if (b.floor <= 0) return templateHealth;
    return std::clamp(templateHealth, b.floor, b.cap);
}

namespace {
constexpr int kSlowHealAbove = 20;  // PlayerControl::recoverStepSeconds
bool curveOn() { return RemoteDataManager::getData("curveon") == 1; }
} // namespace

int LevelCurve::lifeBonus(int level) {
    if (!curveOn() || level <= kSlowHealAbove) return 0;
    return std::max(0, RemoteDataManager::getData("curvelifeafter20"));
}

float LevelCurve::fireScale(int level) {
    if (!curveOn() || level <= kSlowHealAbove) return 1.0f;
    const int percent = RemoteDataManager::getData("curvefireafter20");
    // Anything below a quarter of the pace (0 included: never firing) is no tuning but a typo.
    return percent >= 25 ? static_cast<float>(percent) / 100.0f : 1.0f;
}

} // namespace zumbrel
