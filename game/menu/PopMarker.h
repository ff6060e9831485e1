#pragma once
// A short sign popped up over a clicked button (not enough gold and the like): a clone of a UI
// template set beside the button, grown to `scale`, held a moment, shrunk away and destroyed.

namespace zumbrel {

class GameObject;

// Returns the clone, or null when the template or the button is missing.
GameObject* popMarker(GameObject* tmpl, GameObject* at, float scale);

} // namespace zumbrel
