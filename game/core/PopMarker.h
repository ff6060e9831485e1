#pragma once
// Signs that pop up and away: a short one over a clicked button (not enough gold and the like),
// and a notice that grows in, stays and goes. Used by the menu and the features below it.

namespace zumbrel {

class GameObject;

// A clone of a UI template set beside the button, grown to `scale`, held a moment, shrunk away
// and destroyed. Returns the clone, or null when the template or the button is missing.
GameObject* popMarker(GameObject* tmpl, GameObject* at, float scale);

// A notice or sign grows in, stays `hold` seconds, shrinks away and is hidden, put back at full
// size so whoever shows it next shows it whole. A call while one runs starts it again.
void popInAndOut(GameObject* obj, float hold);

} // namespace zumbrel
