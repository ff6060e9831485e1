#pragma once
// The level start bar's level-up and fuel buttons, the in-level fuel button's marks and gauge,
// and the menu's free-fuel button.

namespace zumbrel {

class Scene;
class GlobalVariables;
class UpgradeManager;
class FuelButtons;

void buildStartBarContent(Scene& scene, GlobalVariables& hub, UpgradeManager& up, FuelButtons& fuel);

} // namespace zumbrel
