#pragma once
// Where the analytics, social and attribution stand-ins put what the game reports: one JSON
// line per event, {"time","service","name","params"}, appended to events.jsonl in the data
// directory (parameters keep the order they were given in). The driver's `events` reads the
// lines added since its last read. Without a data directory (tests), lines are kept in memory
// only. A file that cannot be written is logged once and play goes on.

#include <cstdint>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/DateTime.h"

namespace zumbrel {

using EventParam = std::variant<std::string, int64_t, double, bool>;
using EventParams = std::vector<std::pair<std::string, EventParam>>;

class EventLog {
public:
    using ClockFn = std::function<DateTime()>;
    static constexpr const char* kFileName = "events.jsonl";

    explicit EventLog(const std::string& dataDir, ClockFn clock = {});

    void append(const std::string& service, const std::string& name, const EventParams& params = {});
    // Lines appended since the previous call.
    std::vector<std::string> readNew();
    std::vector<std::string> all() const;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    ClockFn clock_;
    mutable std::mutex mutex_;
    std::ofstream file_;
    bool fileFailed_ = false;
    std::vector<std::string> lines_;
    size_t read_ = 0;
};

} // namespace zumbrel
