#include "server/AccessLog.h"

#include <chrono>
#include <ctime>

namespace zumbrel::server {

namespace {

constexpr size_t kMaxPath = 200;

std::string timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    // gmtime_r fills a local tm, so threads can format times at once without the lock. tm_year
    // counts from 1900 and tm_mon from 0, hence the additions below.
    gmtime_r(&t, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return text;
}

void appendSafe(std::string& out, std::string_view text, size_t limit) {
    size_t n = 0;
    for (char c : text) {
        // With a limit of 16, a text of 16 characters stays whole and one of 17 becomes its first
        // 16 plus three dots.
        if (n++ == limit) {
            out += "...";
            return;
        }
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7F || c == ' ') ? '?' : c;
    }
}

} // namespace

std::string AccessLog::line(std::string_view address, std::string_view method, std::string_view path,
                            int status, double millis) {
    std::string out = timestamp();
    out += ' ';
    appendSafe(out, address.empty() ? "-" : address, 64);
    out += ' ';
    appendSafe(out, method, 16);
    out += ' ';
    appendSafe(out, path, kMaxPath);
    char tail[48];
    std::snprintf(tail, sizeof tail, " %d %.3fms", status, millis);
    out += tail;
    return out;
}

AccessLog::AccessLog(std::FILE* out) : out_(out ? out : stderr) {
    flusher_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            wake_.wait_for(lock, std::chrono::milliseconds(200));
            flushLocked();
        }
    });
}

AccessLog::~AccessLog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    flusher_.join();
    flush();
}

void AccessLog::flushLocked() {
    if (pending_.empty()) return;
    std::fwrite(pending_.data(), 1, pending_.size(), out_);
    std::fflush(out_);
    pending_.clear();
}

void AccessLog::flush() {
    std::lock_guard lock(mutex_);
    flushLocked();
}

void AccessLog::request(std::string_view address, std::string_view method, std::string_view path, int status,
                        double millis) {
    std::string text = line(address, method, path, status, millis);
    text += '\n';
    std::lock_guard lock(mutex_);
    pending_ += text;
    if (pending_.size() >= 64 * 1024) flushLocked();
}

void AccessLog::note(std::string_view text) {
    std::string out = timestamp() + " ";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7F) ? '?' : c;
    }
    out += '\n';
    std::lock_guard lock(mutex_);
    flushLocked(); // request lines before it stay before it
    std::fwrite(out.data(), 1, out.size(), out_);
    std::fflush(out_);
}

} // namespace zumbrel::server
