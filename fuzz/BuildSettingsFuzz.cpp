// Settings files: any text gives settings or a SettingsError, and accepted settings keep the
// bounds the rest of the game relies on.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/BuildSettings.h"

using namespace zumbrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    BuildSettings s;
    try {
        s = BuildSettings::fromJsonText(text, "fuzz.json");
    } catch (const SettingsError&) {
        return 0;
    }
    FUZZ_CHECK(s.scoreServerPort >= 1 && s.scoreServerPort <= 65535);
    FUZZ_CHECK(s.adFillRate >= 0.0 && s.adFillRate <= 1.0);
    const std::string api = s.scoreServerApi();
    FUZZ_CHECK(api.find_first_of("/?#@ \r\n", 7) == api.size() - 4);  // only the "/api" path
    (void)s.summary();
    return 0;
}
