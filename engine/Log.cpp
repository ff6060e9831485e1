/*
 * Sends each line to stderr, an optional file and the attached sinks, all under one mutex, so
 * lines from different threads don't mix. LogCapture attaches itself on construction and detaches
 * on destruction, and guards its own lines with a second mutex. The order is log mutex first, then
 * capture mutex; a sink's write() must not call Log, because the log mutex is not recursive.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace zumbrel {
namespace {

struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    std::ofstream file;
    std::vector<LogSink*> sinks;
};

LogState& state() {
    // Built on first use, so logging also works from other static initialisers.
    static LogState s;
    return s;
}

} // namespace

void Log::debug(const std::string& line) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.toStderr) std::cerr << line << '\n';
    if (s.file.is_open()) {
        s.file << line << '\n';
        s.file.flush();
    }
    for (LogSink* sink : s.sinks) sink->write(line);
}

bool Log::setFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    // Closing counts as success; the old file is already closed here.
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Log::setStderrEnabled(bool enabled) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.toStderr = enabled;
}

void Log::addSink(LogSink* sink) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sinks.push_back(sink);
}

void Log::removeSink(LogSink* sink) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

// The limit is set before addSink(), since another thread may write as soon as the sink is
// attached.
LogCapture::LogCapture(size_t maxLines) : maxLines_(maxLines) { Log::addSink(this); }
LogCapture::~LogCapture() { Log::removeSink(this); }

void LogCapture::write(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(line);
    // Trim in blocks of half the limit, so a full capture does not shift its whole vector on
    // every line.
    if (maxLines_ > 0 && lines_.size() > maxLines_ + maxLines_ / 2) {
        size_t drop = lines_.size() - maxLines_;
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(drop));
        dropped_ += drop;
        // taken_ is an index into lines_, so it shifts with the erase: 120 becomes 69, and 30
        // becomes 0.
        taken_ = taken_ > drop ? taken_ - drop : 0;
    }
}

size_t LogCapture::dropped() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dropped_;
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Taken lines stay stored, so contains() and count() still see them.
    std::vector<std::string> out(lines_.begin() + static_cast<long>(taken_), lines_.end());
    taken_ = lines_.size();
    return out;
}

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

int LogCapture::count(const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
    taken_ = 0;
    dropped_ = 0;
}

} // namespace zumbrel
