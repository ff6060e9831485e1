// JSON records as the score server's replies bring them: reading never does more than throw
// JsonRecordError, and what was read writes back to text that reads to the same record.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/JsonRecord.h"
#include "server/WireRecords.h"

using namespace zumbrel;

namespace {

template <typename Record>
void roundTrip(const std::string& text) {
    Record record;
    try {
        record = JsonRecord::read<Record>(text);
    } catch (const JsonRecordError&) {
        return;
    }
    const std::string written = JsonRecord::write(record);
    Record again;
    try {
        again = JsonRecord::read<Record>(written);
    } catch (const JsonRecordError&) {
        FUZZ_CHECK(!"a written record does not read back");
    }
    FUZZ_CHECK(JsonRecord::write(again) == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    roundTrip<server::ScoreItem>(text);
    roundTrip<server::ScoreResult>(text);
    return 0;
}
