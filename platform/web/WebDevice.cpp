#include "platform/web/WebDevice.h"

#include <emscripten.h>

#include "engine/Log.h"

namespace zumbrel {
namespace {

// Text into the page goes through UTF8ToString, never into code.
bool browserShare(const std::string& text) {
    // 1: the share sheet opened; 2: copied to the clipboard (and the store link opened);
    // 0: nothing could be done.
    const int how = EM_ASM_INT({ return Module.zumbrelShare ? Module.zumbrelShare(UTF8ToString($0)) : 0; }, text.c_str());
    Log::debug(how == 1   ? "Share: the browser's share sheet opened"
               : how == 2 ? "Share: text copied to the clipboard"
               : how == 3 ? "Share: the link opened in a new tab"
                          : "Share: this browser cannot share");
    return how == 2;
}

pid_t browserOpen(const std::string& url) {
    // A tab opened with noopener gives no handle back, so a blocked pop-up cannot be told from
    // an opened one: only a refusal by the browser itself (an exception) counts as failure.
    const int opened = EM_ASM_INT({
        try {
            window.open(UTF8ToString($0), '_blank', 'noopener');
            return 1;
        } catch (e) {
            return 0;
        }
    }, url.c_str());
    return opened ? 0 : -1;
}

} // namespace

WebDevice::WebDevice(bool headless) : DesktopDevice(headless, browserShare, browserOpen) {}

void WebDevice::vibrate() {
    DesktopDevice::vibrate();
    EM_ASM({
        try {
            if (navigator.vibrate) navigator.vibrate(40);
        } catch (e) {}
    });
}

bool WebDevice::requestPermission(const std::string& permission) {
    DesktopDevice::requestPermission(permission);
    if (notificationsGranted()) return true;
    // The browser asks the player; the answer only counts from the next request on.
    EM_ASM({
        try {
            if (typeof Notification !== 'undefined' && Notification.permission === 'default')
                Notification.requestPermission().catch(function() {});
        } catch (e) {}
    });
    return false;
}

bool WebDevice::notificationsGranted() {
    return EM_ASM_INT({
        return (typeof Notification !== 'undefined' && Notification.permission === 'granted') ? 1 : 0;
    });
}

bool WebDevice::showNotification(const std::string& title, const std::string& text) {
    if (!notificationsGranted()) return false;
    return EM_ASM_INT({
        try {
            new Notification(UTF8ToString($0), {body: UTF8ToString($1)});
            return 1;
        } catch (e) {
            return 0;
        }
    }, title.c_str(), text.c_str());
}

} // namespace zumbrel
