#pragma once
// The game's debug log. Every line goes to stderr (unless switched off), to the log file when
// one is set, and to every attached sink; tests attach a LogCapture and read what was printed.
// Lines may come from worker threads (remote configuration prints from its fetch thread), so
// writing is serialised.

#include <mutex>
#include <string>
#include <vector>

namespace zumbrel {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const std::string& line) = 0;
};

class Log {
public:
    static void debug(const std::string& line);
    // Appends to the file at path from now on; an empty path closes the file.
    static bool setFile(const std::string& path);
    static void setStderrEnabled(bool enabled);
    static void addSink(LogSink* sink);
    static void removeSink(LogSink* sink);
};

// Collects every line logged while it lives. With a limit it keeps only the newest `maxLines`
// lines, so a long run that never asks for its lines (a script that only plays) stays flat in
// memory; the lines dropped are counted.
class LogCapture : public LogSink {
public:
    explicit LogCapture(size_t maxLines = 0);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void write(const std::string& line) override;
    std::vector<std::string> lines() const;
    // Lines logged since the last call to take(); used by the driver's `log` command.
    std::vector<std::string> take();
    bool contains(const std::string& fragment) const;
    int count(const std::string& fragment) const;
    void clear();
    // Lines not kept because of the limit since the capture began or was last cleared.
    size_t dropped() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    size_t taken_ = 0;
    size_t maxLines_ = 0;
    size_t dropped_ = 0;
};

} // namespace zumbrel
