/*
 * Keeps channels, waiting reminders and the next id in one record, read from the store at
 * construction and written back whole after each change. A reminder can be scheduled only on a
 * registered channel; update() later compares its fire time with the clock, hands it to the notice
 * queue when due and drops it from the record. Delivered ids live in memory alone, so after a
 * restart they answer Unknown.
 */
#include "platform/LocalNotifications.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "platform/JsonRecord.h"

namespace zumbrel {

LocalNotifications::LocalNotifications(Store& store, ClockFn clock)
    : store_(store), clock_(clock ? std::move(clock) : ClockFn([] { return deviceClock().now(); })) {
    const auto text = store_.getString(kStoreKey);
    if (!text) return;
    try {
        saved_ = JsonRecord::read<Saved>(*text);
    } catch (const std::exception& e) {
        Log::debug(std::string("Notifications: saved reminders are unreadable (") + e.what() + "); starting with none");
        saved_ = Saved{};
        store_.remove(kStoreKey);
    }
}

void LocalNotifications::save() { store_.setString(kStoreKey, JsonRecord::write(saved_)); }

void LocalNotifications::registerChannel(const NotificationChannel& channel) {
    auto it = std::find_if(saved_.channels.begin(), saved_.channels.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    // Registering an id again replaces that channel in place, so ids stay unique in the record.
    if (it != saved_.channels.end()) *it = channel;
    else saved_.channels.push_back(channel);
    save();
}

int LocalNotifications::schedule(const std::string& title, const std::string& text,
                                 const std::string& channelId, DateTime fireTime, bool autoCancel) {
    const bool known = std::any_of(saved_.channels.begin(), saved_.channels.end(),
                                   [&](const NotificationChannel& c) { return c.id == channelId; });
    if (!known) throw std::invalid_argument("no notification channel '" + channelId + "'");
    // The counter is saved with the list and cancelAll() leaves it alone, so ids keep rising
    // across restarts: with nextId at 7 this reminder gets 7 and 8 is stored.
    Notification n{saved_.nextId++, title, text, channelId, fireTime.format(), autoCancel};
    saved_.pending.push_back(n);
    save();
    return n.id;
}

void LocalNotifications::cancelAll() {
    saved_.pending.clear();
    notice_.clear();
    save();
}

NotificationStatus LocalNotifications::status(int id) const {
    if (std::any_of(saved_.pending.begin(), saved_.pending.end(), [&](const Notification& n) { return n.id == id; }))
        return NotificationStatus::Scheduled;
    return delivered_.count(id) ? NotificationStatus::Delivered : NotificationStatus::Unknown;
}

std::vector<Notification> LocalNotifications::pending() const { return saved_.pending; }

void LocalNotifications::update(double realSeconds) {
    // Running the notice's clock before the deliveries gives a reminder pushed below its full
    // showing time.
    notice_.tick(realSeconds);
    if (saved_.pending.empty()) return;
    const DateTime now = clock_();
    bool changed = false;
    for (auto it = saved_.pending.begin(); it != saved_.pending.end();) {
        const auto fire = DateTime::parse(it->fireTime);
        // A fire time equal to now counts as due.
        if (fire && *fire > now) {
            ++it;
            continue;
        }
        // A fire time that no longer parses is delivered rather than kept forever.
        notice_.push(it->title, it->text);
        delivered_.insert(it->id);
        it = saved_.pending.erase(it);
        changed = true;
    }
    if (changed) save();
}

} // namespace zumbrel
