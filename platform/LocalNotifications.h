#pragma once
// Reminders kept in the store (one JSON text under kStoreKey), so they survive restarts like
// the operating system's would. While the game runs, update() delivers the due ones as a
// NotificationNotice; a reminder that came due while the game was closed shows at the next
// start. Delivered ids answer Delivered for the rest of the run.

#include <functional>
#include <set>

#include "platform/NotificationNotice.h"
#include "platform/NotificationService.h"
#include "platform/Store.h"

namespace zumbrel {

class LocalNotifications : public NotificationService {
public:
    using ClockFn = std::function<DateTime()>;
    static constexpr const char* kStoreKey = "localNotifications";

    explicit LocalNotifications(Store& store, ClockFn clock = {});

    void registerChannel(const NotificationChannel& channel) override;
    int schedule(const std::string& title, const std::string& text, const std::string& channelId,
                 DateTime fireTime, bool autoCancel = true) override;
    void cancelAll() override;
    NotificationStatus status(int id) const override;
    std::vector<Notification> pending() const override;
    std::vector<NotificationChannel> channels() const { return saved_.channels; }

    // Delivers what is due by the device clock, then runs the notice's clock.
    void update(double realSeconds);
    NotificationNotice& notice() { return notice_; }

private:
    struct Saved {
        int nextId = 1;
        std::vector<NotificationChannel> channels;
        std::vector<Notification> pending;
        template <typename V>
        void fields(V& v) { v("nextId", nextId); v("channels", channels); v("pending", pending); }
    };
    void save();

    Store& store_;
    ClockFn clock_;
    Saved saved_;
    std::set<int> delivered_;
    NotificationNotice notice_;
};

} // namespace zumbrel
