#include "game/content/EconomyContent.h"

#include "engine/Scene.h"
#include "game/content/UiKit.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Managers.h"

namespace zumbrel {

void buildEconomyContent(Scene& scene, GlobalVariables& hub, GameObject* layer) {
    (void)scene;
    (void)hub;
    (void)layer;
}

} // namespace zumbrel
