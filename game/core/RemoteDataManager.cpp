#include "game/core/RemoteDataManager.h"

#include <cmath>
#include <exception>
#include <limits>

#include "game/core/GameServices.h"
#include "platform/RemoteConfig.h"

namespace zumbrel {

int RemoteDataManager::getData(const std::string& key) {
    try {
        RemoteConfig* rc = GameServices::remoteConfig;
        if (!rc) return 0;
        auto v = rc->getDouble(key);
        if (!v || !std::isfinite(*v)) return 0;
        const double t = std::trunc(*v);
        // Out of the 32-bit range there is no sensible integer; treat it like any bad value.
        if (t > std::numeric_limits<int>::max() || t < std::numeric_limits<int>::min()) return 0;
        return static_cast<int>(t);
    } catch (const std::exception&) {
        return 0;
    }
}

std::string RemoteDataManager::getText(const std::string& key) {
    RemoteConfig* rc = GameServices::remoteConfig;
    if (!rc) return "";
    return rc->getText(key).value_or("");
}

} // namespace zumbrel
