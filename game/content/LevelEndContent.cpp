#include "game/content/LevelEndContent.h"

#include "engine/Scene.h"
#include "game/content/UiKit.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Managers.h"

namespace zumbrel {

void buildLevelEndContent(Scene& scene, GlobalVariables& hub, GameObject* layer) {
    (void)scene;
    (void)hub;
    (void)layer;
}

} // namespace zumbrel
