#pragma once
// The remote values the studio ships with the game (game/config/remote.json), compiled in at
// build time. RemoteConfigStartup lays them over its key table, so they are the registered defaults:
// what a player gets before, or without, any fetch.

#include <string_view>

namespace zumbrel {

// The file's text as it was when the game was built.
std::string_view shippedRemoteValuesText();

} // namespace zumbrel
