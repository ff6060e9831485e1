#pragma once
// The hooks of the lower floors, plugged into the managers above that answer them. A manager
// on a low floor (the saved data, the popup counts, the tutorial, the services) says in a
// `std::function` what it needs from higher up; this is the one place that knows both sides.

namespace zumbrel {

class GlobalVariables;

// Called by the hub's start once it has collected its managers. Each hook reaches its answer
// through theHub() when called, so a manager missing then fails that call, not the wiring.
void plugHooks(GlobalVariables& hub);

} // namespace zumbrel
