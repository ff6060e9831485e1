#pragma once
// Short haptic feedback through the device's vibration service, only while the player's
// vibration setting is on. Callers make one where they need it: `Vibrate().vibrate(150)`.

namespace zumbrel {

class Vibrate {
public:
    // One medium-impact haptic; the device has a single strength, so the length is not used.
    void vibrate(int milliseconds);
};

} // namespace zumbrel
