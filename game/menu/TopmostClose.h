#pragma once
// What the device's back key closes: the close button ("X") of the panel on top. A panel's X
// counts only where a finger could press it, so the X of a panel covered by another (every
// panel lays a dimmed backdrop over what is under it) is passed over, and the topmost open
// panel's X is the one found.

namespace zumbrel {

class Button;
class Scene;

// The shown, pressable close button that lies on top at its own middle, or null when no open
// panel shows one there. When several do (panels side by side), the one drawn last wins.
Button* topmostCloseButton(Scene& scene);

} // namespace zumbrel
