#pragma once
// Notices and buttons that pop: grow in from nothing, shrink away and hide (popInAndOut, in
// PanelBehaviours.h, does both with a hold between).

namespace zumbrel {

class GameObject;

namespace pops {

// How long the grow and shrink of a popped-up notice take.
inline constexpr float kSeconds = 0.3f;

// Grows `obj` from nothing to full size and shows it (null: nothing).
void growIn(GameObject* obj);
// Shrinks `obj` to nothing, then hides it and puts it back at full size (null: nothing).
void shrinkAway(GameObject* obj);
// The first level's "go up" hint shrinks away once the ball has climbed.
void shrinkGoUpHint();

} // namespace pops

} // namespace zumbrel
