/*
 * Records what the game asks of the device and, outside headless mode, carries out shares and URL
 * opening through two replaceable functions. A URL is checked, recorded, then given to the
 * launcher, whose child pid is kept in children_ until tick() finds the process finished. tick()
 * therefore has to be called regularly while openers are being started.
 */
#include "platform/DesktopDevice.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "engine/Log.h"

extern char** environ;

namespace zumbrel {

DesktopDevice::DesktopDevice(bool headless, ClipboardFn clipboard, LauncherFn launcher)
    : headless_(headless), clipboard_(std::move(clipboard)), launcher_(std::move(launcher)) {
    if (!clipboard_) {
        clipboard_ = [](const std::string& text) {
            // SDL_SetClipboardText() returns 0 on success, hence the comparison.
            return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
        };
    }
    if (!launcher_) launcher_ = &DesktopDevice::launchOpener;
}

// One last sweep that does not block: an opener still running is not waited for.
DesktopDevice::~DesktopDevice() { tick(); }

void DesktopDevice::share(const std::string& text, const std::string&, const std::string&) {
    shared_.push_back(text);
    // Headless mode short-circuits, so the clipboard function is not called and the flag becomes
    // false.
    lastShareOnClipboard_ = !headless_ && clipboard_(text);
    Log::debug(lastShareOnClipboard_ ? "Share: text copied to the clipboard" : "Share: text recorded");
}

bool DesktopDevice::isOpenableUrl(const std::string& url) {
    const bool scheme = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 || url.rfind("mailto:", 0) == 0;
    // The unsigned parameter keeps UTF-8 bytes from 0x80 up from turning negative and counting as
    // control characters.
    const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    return scheme && clean && url.size() < 4096;
}

pid_t DesktopDevice::launchOpener(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // A page starts no programs; the browser device opens addresses itself.
    (void)url;
    return -1;
#else
    std::string program = "xdg-open";
    std::string argument = url;
    // argv needs writable char pointers, which is why the program name and URL are copied into
    // local strings.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return -1;
    return pid;
#endif
}

bool DesktopDevice::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::debug("OpenURL: refused an address that is not http, https or mailto");
        return false;
    }
    // Recorded before launching, so an address whose opener fails to start is still listed.
    urls_.push_back(url);
    if (headless_) return true;
    const pid_t pid = launcher_(url);
    if (pid < 0) {
        Log::debug("OpenURL: could not start the desktop's opener");
        return false;
    }
    children_.push_back(pid);
    return true;
}

std::string DesktopDevice::appVersion() const { return ZUMBREL_VERSION; }

bool DesktopDevice::requestPermission(const std::string& permission) {
    permissions_.push_back(permission);
    return true;
}

void DesktopDevice::tick() {
    // With WNOHANG, waitpid() gives 0 while the child runs, so only that entry stays; a reaped pid
    // or an error drops it. The pid <= 0 test comes first because waitpid() would take such a
    // value as a whole group of children.
    std::erase_if(children_, [](pid_t pid) { return pid <= 0 || waitpid(pid, nullptr, WNOHANG) != 0; });
}

} // namespace zumbrel
