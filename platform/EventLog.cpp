/*
 * Turns each reported event into one compact JSON line, keeps it in memory and, while the file
 * works, appends it to disk. Memory is the source for both readers, so they give the same lines
 * whether or not a file exists. One mutex guards the list, the read position and the stream.
 */
#include "platform/EventLog.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace zumbrel {

EventLog::EventLog(const std::string& dataDir, ClockFn clock)
    : clock_(clock ? std::move(clock) : ClockFn([] { return deviceClock().now(); })) {
    if (dataDir.empty()) return;
    path_ = (std::filesystem::path(dataDir) / kFileName).string();
    file_.open(path_, std::ios::app | std::ios::binary);
    if (!file_) {
        fileFailed_ = true;
        Log::debug("Events: cannot write " + path_ + "; events are kept in memory only");
    }
}

void EventLog::append(const std::string& service, const std::string& name, const EventParams& params) {
    nlohmann::ordered_json line;
    line["time"] = clock_().format();
    line["service"] = service;
    line["name"] = name;
    line["params"] = nlohmann::ordered_json::object();
    // The value's own type is kept, so an int64_t becomes a JSON number and a bool becomes true or
    // false. A repeated key overwrites the earlier value.
    for (const auto& [key, value] : params)
        std::visit([&, &key = key](const auto& v) { line["params"][key] = v; }, value);
    // Invalid UTF-8 is replaced here; the default handler would throw and lose the event.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(text);
    if (!file_.is_open() || fileFailed_) return;
    file_ << text << '\n';
    file_.flush();
    if (!file_) {
        // After one failed write the flag stops later attempts, so the message appears once.
        fileFailed_ = true;
        Log::debug("Events: writing " + path_ + " failed; events are kept in memory only");
    }
}

std::vector<std::string> EventLog::readNew() {
    std::lock_guard<std::mutex> lock(mutex_);
    // With five lines stored and read_ at 3, this returns the last two and read_ becomes 5.
    std::vector<std::string> fresh(lines_.begin() + static_cast<std::ptrdiff_t>(read_), lines_.end());
    read_ = lines_.size();
    return fresh;
}

std::vector<std::string> EventLog::all() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

} // namespace zumbrel
