#pragma once
// Local reminders: channels, reminders scheduled at a device-clock time, cancel-all, and the
// status of one scheduled reminder.

#include <string>
#include <vector>

#include "engine/DateTime.h"

namespace zumbrel {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;

    template <typename V>
    void fields(V& v) { v("id", id); v("name", name); v("description", description); v("importance", importance); }
};

struct Notification {
    int id = 0;  // given by schedule()
    std::string title;
    std::string text;
    std::string channelId;
    std::string fireTime;  // "dd.MM.yyyy HH:mm:ss", device clock
    bool autoCancel = true;

    template <typename V>
    void fields(V& v) {
        v("id", id); v("title", title); v("text", text); v("channelId", channelId);
        v("fireTime", fireTime); v("autoCancel", autoCancel);
    }
};

enum class NotificationStatus { Unknown, Scheduled, Delivered };

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    // Returns the reminder's id. Throws std::invalid_argument for an unknown channel.
    virtual int schedule(const std::string& title, const std::string& text,
                         const std::string& channelId, DateTime fireTime, bool autoCancel = true) = 0;
    // Cancels every pending reminder and takes away any shown notice.
    virtual void cancelAll() = 0;
    virtual NotificationStatus status(int id) const = 0;
    virtual std::vector<Notification> pending() const = 0;
};

} // namespace zumbrel
