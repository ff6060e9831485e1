#include "game/gameplay/PlayAreaTop.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace zumbrel {

void PlayAreaTop::awake() { sceneLocalY_ = gameObject()->localPosition().y; }

void PlayAreaTop::update() { place(); }

void PlayAreaTop::place() {
    GameObject* marker = gameObject();
    GameObject* camObj = marker->parent();
    Camera* cam = camObj ? camObj->getComponent<Camera>() : nullptr;
    Canvas* ui = canvas.get();
    const Viewport vp = Input::viewport();
    if (!cam || !ui || vp.empty()) return;
    // The band's edge in pixels from the top, then in world units from the view's top.
    const float bandPx = bandHeight * ui->scaleFactor(vp);
    const float bandWorld = bandPx / cam->pixelsPerUnit(vp);
    const float edge = cam->orthographicSize - bandWorld - below;
    const Vec3 p = marker->localPosition();
    marker->setLocalPosition({p.x, std::min(sceneLocalY_, edge), p.z});
}

} // namespace zumbrel
