#pragma once
// The wire records, shared with the game (platform/ScoreRecords.h), under the server's names.

#include "platform/ScoreRecords.h"

namespace zumbrel::server {

using zumbrel::RemoteData;
using zumbrel::ScoreItem;
using zumbrel::ScoreResult;

} // namespace zumbrel::server
