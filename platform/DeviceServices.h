#pragma once
// The small operating-system services: haptics, the share sheet, opening web pages and mail
// links, asking the app to quit, the version text and runtime permissions.

#include <string>

namespace zumbrel {

class DeviceServices {
public:
    virtual ~DeviceServices() = default;
    // One medium-impact haptic.
    virtual void vibrate() = 0;
    virtual void share(const std::string& text, const std::string& subject, const std::string& chooserTitle) = 0;
    // http, https and mailto addresses only; false when refused.
    virtual bool openUrl(const std::string& url) = 0;
    virtual void requestQuit() = 0;
    virtual bool quitRequested() const = 0;
    virtual std::string appVersion() const = 0;
    // Answers whether the permission is granted.
    virtual bool requestPermission(const std::string& permission) = 0;
};

} // namespace zumbrel
