#pragma once
// Reads remote-configuration values the way the whole game expects them: an integer key is the
// active value read as a double and truncated toward zero; any failure reads as 0.

#include <string>

namespace zumbrel {

class RemoteDataManager {
public:
    static int getData(const std::string& key);
    // The active value as text ("" when the key has none).
    static std::string getText(const std::string& key);
};

} // namespace zumbrel
