// Remote-configuration documents: any text gives values or a JsonRecordError, and a value read
// as a number is finite and survives being written back as a number.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "fuzz/FuzzCheck.h"
#include "platform/JsonRecord.h"
#include "platform/LocalRemoteConfig.h"

using namespace zumbrel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setStderrEnabled(false);  // skipped members are logged; the fuzzer's output is enough
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The same bytes as one value's text, as the driver's `remote KEY VALUE` sets it.
    if (const auto direct = RemoteValue(text).asDouble()) FUZZ_CHECK(std::isfinite(*direct));
    std::map<std::string, RemoteValue> values;
    try {
        values = LocalRemoteConfig::parseSource(text);
    } catch (const JsonRecordError&) {
        return 0;
    }
    for (const auto& [key, value] : values) {
        const auto number = value.asDouble();
        if (!number) continue;
        FUZZ_CHECK(std::isfinite(*number));
        const auto again = RemoteValue(*number).asDouble();
        FUZZ_CHECK(again && *again == *number);
    }
    return 0;
}
