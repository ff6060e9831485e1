#pragma once
// The active remote values, as each manager's applyRemote reads them: a number is the value
// read the way RemoteDataManager reads it (0 on any failure), a switch is on when its number is
// 1, a text is "" when the key has none.

#include <string>

#include "game/core/RemoteDataManager.h"

namespace zumbrel {

class RemoteValues {
public:
    int number(const std::string& key) const { return RemoteDataManager::getData(key); }
    bool on(const std::string& key) const { return number(key) == 1; }
    std::string text(const std::string& key) const { return RemoteDataManager::getText(key); }
};

} // namespace zumbrel
