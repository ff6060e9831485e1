#pragma once
// A delivered reminder as the desktop shows it: a small notice with title and text for a few
// seconds of real time. The app layer draws it while shown() is true.

#include <deque>
#include <string>

namespace zumbrel {

class NotificationNotice {
public:
    static constexpr double kShowSeconds = 4.0;

    bool shown() const { return !queue_.empty(); }
    const std::string& title() const { return queue_.front().title; }
    const std::string& text() const { return queue_.front().text; }
    double secondsLeft() const { return shown() ? queue_.front().secondsLeft : 0.0; }
    void dismiss() {
        if (!queue_.empty()) queue_.pop_front();
    }

    // Service side: notices wait their turn, each shown for kShowSeconds.
    void push(std::string title, std::string text) {
        queue_.push_back(Entry{std::move(title), std::move(text), kShowSeconds});
    }
    void tick(double realSeconds) {
        if (queue_.empty()) return;
        queue_.front().secondsLeft -= realSeconds;
        if (queue_.front().secondsLeft <= 0) queue_.pop_front();
    }
    void clear() { queue_.clear(); }

private:
    struct Entry {
        std::string title;
        std::string text;
        double secondsLeft;
    };
    std::deque<Entry> queue_;
};

} // namespace zumbrel
