#pragma once
// The device services in a browser: the desktop's recording device (the driver and tests read
// what was asked) with the browser doing the work. Shares go to the browser's share sheet
// (navigator.share) where it has one; otherwise the text is copied to the clipboard and the
// store link in it opens in a new tab. Addresses open in a new tab (http, https, mailto only,
// as on the desktop). Vibration uses navigator.vibrate where the browser has it. The
// notification permission is the browser's: the first request asks, the answer comes later.

#include "platform/DesktopDevice.h"

namespace zumbrel {

class WebDevice : public DesktopDevice {
public:
    explicit WebDevice(bool headless);

    void vibrate() override;
    bool requestPermission(const std::string& permission) override;

    // True when the page may show notifications (the player granted it).
    static bool notificationsGranted();
    // Shows a browser notification when granted; false otherwise.
    static bool showNotification(const std::string& title, const std::string& text);
};

} // namespace zumbrel
