/*
 * Receives log lines as a sink and either prints each one at once or only counts them, holding
 * back the latest failures for a closing summary. Which of the two applies is fixed at
 * construction. The counters and the kept failures are shared between writing and the summary, so
 * both take the mutex.
 */
#include "app/TerminalLog.h"

#include <algorithm>
#include <cctype>
#include <ostream>

namespace zumbrel {
namespace {

// Whether `word` starts a word somewhere in `lower` (a lower-case line): "err" in "Error" and
// "FB Event err", never in "terrain".
bool startsAWord(const std::string& lower, const std::string& word) {
    // A rejected hit does not end the search: in "terrain err" the hit at 1 follows a letter, and
    // the next one, at 8, follows a space and counts. Digits and punctuation also let a word
    // start.
    for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1))
        if (at == 0 || !std::isalpha(static_cast<unsigned char>(lower[at - 1]))) return true;
    return false;
}

} // namespace

TerminalLog::TerminalLog(std::ostream& out, bool verbose, std::string logPath)
    : out_(out), showAll_(verbose || logPath.empty()), logPath_(std::move(logPath)) {
    // Registration comes last, when the members are ready, because lines may arrive from another
    // thread from here on.
    Log::addSink(this);
}

TerminalLog::~TerminalLog() { Log::removeSink(this); }

bool TerminalLog::reportsFailure(const std::string& line) {
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "exception" may match inside a word, since it often ends a compound name such as
    // NullReferenceException, which the word-start rule would miss.
    return startsAWord(lower, "err") || startsAWord(lower, "fail") || lower.find("exception") != std::string::npos;
}

void TerminalLog::write(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++lines_;
    if (showAll_) {
        out_ << line << '\n';
        return;
    }
    if (!reportsFailure(line)) return;
    ++failures_;
    lastFailures_.push_back(line);
    // Drops the oldest: after five failures the list holds the third to fifth, while the count
    // says 5.
    if (lastFailures_.size() > kFailuresShown) lastFailures_.erase(lastFailures_.begin());
}

void TerminalLog::begin() {
    if (showAll_) return;
    out_ << "zumbrel: the log goes to " << logPath_ << " (--verbose shows it here too)\n" << std::flush;
}

void TerminalLog::finish() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (showAll_) return;
    out_ << "zumbrel: " << lines_ << (lines_ == 1 ? " log line" : " log lines") << ", " << failures_
         << (failures_ == 1 ? " reports" : " report") << " a failure; all in " << logPath_ << "\n";
    // The last few, each on one short line, so the summary stays a glance.
    for (const std::string& l : lastFailures_) {
        // Without a line break, find returns npos and substr keeps the whole line.
        std::string shown = l.substr(0, l.find('\n'));
        if (shown.size() > kShownWidth) shown = shown.substr(0, kShownWidth) + "...";
        out_ << "  " << shown << "\n";
    }
    out_ << std::flush;
}

} // namespace zumbrel
