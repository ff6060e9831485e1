#include "platform/DesktopDevice.h"

#include <gtest/gtest.h>

namespace zumbrel {
namespace {

TEST(DesktopDevice, RecordsVibrationQuitVersionAndPermissions) {
    DesktopDevice device(true);
    device.vibrate();
    device.vibrate();
    EXPECT_EQ(device.vibrationCount(), 2);
    EXPECT_FALSE(device.quitRequested());
    device.requestQuit();
    EXPECT_TRUE(device.quitRequested());
    EXPECT_EQ(device.appVersion(), ZUMBREL_VERSION);
    EXPECT_TRUE(device.requestPermission("android.permission.POST_NOTIFICATIONS"));
    EXPECT_EQ(device.requestedPermissions().size(), 1u);
}

TEST(DesktopDevice, ShareGoesToTheClipboardOnlyWithAWindow) {
    std::vector<std::string> clipboard;
    auto hook = [&](const std::string& text) { clipboard.push_back(text); return true; };
    DesktopDevice windowed(false, hook);
    windowed.share("You must try Zumbrel!", "", "Share Via");
    EXPECT_TRUE(windowed.lastShareReachedClipboard());
    // Both devices get the same hook, so the single clipboard entry shows that the headless one
    // never called it, though it still records the text.
    DesktopDevice headless(true, hook);
    headless.share("headless", "", "Share Via");
    EXPECT_FALSE(headless.lastShareReachedClipboard());
    EXPECT_EQ(clipboard, (std::vector<std::string>{"You must try Zumbrel!"}));
    EXPECT_EQ(headless.sharedTexts(), (std::vector<std::string>{"headless"}));
}

TEST(DesktopDevice, UrlsOpenAsOneArgumentAndOnlyWithSafeSchemes) {
    std::vector<std::string> launched;
    DesktopDevice device(false, {}, [&](const std::string& url) { launched.push_back(url); return pid_t{0}; });
    // The spaces and shell characters must reach the launcher unchanged as one string, with
    // nothing split or expanded.
    const std::string tricky = "https://zumbrel.example/a b;$(reboot)&x=`id`";
    EXPECT_TRUE(device.openUrl(tricky));
    EXPECT_TRUE(device.openUrl("mailto:support@zumbrel.example"));
    // Refused are other schemes, a text that a launcher could take for an option, and a line break
    // even after https.
    for (const char* bad : {"file:///etc/passwd", "-e", "javascript:alert(1)", "https://x\n-y"})
        EXPECT_FALSE(device.openUrl(bad)) << bad;
    EXPECT_EQ(launched, (std::vector<std::string>{tricky, "mailto:support@zumbrel.example"}));
}

TEST(DesktopDevice, HeadlessOnlyRecordsUrls) {
    int launches = 0;
    DesktopDevice device(true, {}, [&](const std::string&) { ++launches; return pid_t{0}; });
    // Opening still reports success without a window, so callers behave the same in both modes.
    EXPECT_TRUE(device.openUrl("https://zumbrel.example/privacy"));
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(device.openedUrls().size(), 1u);
}

} // namespace
} // namespace zumbrel
