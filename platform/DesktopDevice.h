#pragma once
// DeviceServices on a desktop. Everything asked is recorded (the driver's `state` counts
// vibrations; tests read shares and URLs). Shared text goes to the clipboard when a video
// subsystem is up; URLs open with xdg-open, started directly with the URL as its one argument
// (no shell, so nothing in a URL is interpreted), and are only recorded in headless mode.
// Permissions are granted: a desktop has no notification permission to ask for.

#include <functional>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/DeviceServices.h"

namespace zumbrel {

class DesktopDevice : public DeviceServices {
public:
    // Puts text on the clipboard; true when it did. The default uses SDL's clipboard when SDL's
    // video subsystem is already running and does nothing otherwise.
    using ClipboardFn = std::function<bool(const std::string&)>;
    // Starts the URL opener; returns the child's pid or -1. Replaceable for tests.
    using LauncherFn = std::function<pid_t(const std::string& url)>;

    explicit DesktopDevice(bool headless, ClipboardFn clipboard = {}, LauncherFn launcher = {});
    ~DesktopDevice() override;

    void vibrate() override { ++vibrations_; }
    void share(const std::string& text, const std::string& subject, const std::string& chooserTitle) override;
    bool openUrl(const std::string& url) override;
    void requestQuit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }
    std::string appVersion() const override;
    bool requestPermission(const std::string& permission) override;

    int vibrationCount() const { return vibrations_; }
    const std::vector<std::string>& sharedTexts() const { return shared_; }
    const std::vector<std::string>& openedUrls() const { return urls_; }
    const std::vector<std::string>& requestedPermissions() const { return permissions_; }
    bool lastShareReachedClipboard() const { return lastShareOnClipboard_; }

    // Collects finished opener processes so none linger as zombies.
    void tick();
    static bool isOpenableUrl(const std::string& url);
    static pid_t launchOpener(const std::string& url);

private:
    bool headless_;
    ClipboardFn clipboard_;
    LauncherFn launcher_;
    int vibrations_ = 0;
    bool quitRequested_ = false;
    bool lastShareOnClipboard_ = false;
    std::vector<std::string> shared_;
    std::vector<std::string> urls_;
    std::vector<std::string> permissions_;
    std::vector<pid_t> children_;
};

} // namespace zumbrel
