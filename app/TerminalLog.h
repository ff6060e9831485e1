#pragma once
// What the terminal shows of the debug log. The log file keeps every line; the terminal gets
// every line only with --verbose (or when there is no log file to keep them). Otherwise it
// shows where the log is at the start and a short summary at the end: how many lines, how
// many of them report a failure, and the last few of those.

#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace zumbrel {

class TerminalLog : public LogSink {
public:
    static constexpr size_t kFailuresShown = 3;
    static constexpr size_t kShownWidth = 160;  // bytes of each failure line in the summary

    // Attaches itself to the log. An empty logPath means no file keeps the lines, so all of
    // them are shown whatever `verbose` says.
    TerminalLog(std::ostream& out, bool verbose, std::string logPath);
    ~TerminalLog() override;
    TerminalLog(const TerminalLog&) = delete;
    TerminalLog& operator=(const TerminalLog&) = delete;

    void write(const std::string& line) override;
    // Where the full log is; printed once at start when lines are not shown.
    void begin();
    // The closing summary; nothing when every line was shown already.
    void finish();

    bool showsEveryLine() const { return showAll_; }
    // A line that reports an error, a failure or an exception (as the game's guarded sections
    // print them: "startCountdown Error: ...", "***INTERSTITIAL FAILED!!", "FB Event err").
    static bool reportsFailure(const std::string& line);

private:
    std::ostream& out_;
    const bool showAll_;
    const std::string logPath_;
    mutable std::mutex mutex_;  // lines may come from worker threads
    long long lines_ = 0;
    long long failures_ = 0;
    std::vector<std::string> lastFailures_;
};

} // namespace zumbrel
