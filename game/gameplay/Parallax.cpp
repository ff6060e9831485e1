#include "game/gameplay/Parallax.h"

namespace zumbrel {

void Parallax::start() { startpos = gameObject()->position().x; }

void Parallax::fixedUpdate() {
    GameObject* c = cam.get();
    if (!c) return;
    const Vec3 p = gameObject()->position();
    // The start x doubles as the height offset, as the layers were laid out that way.
    gameObject()->setPosition({p.x, c->position().y * parallaxEffect + startpos, p.z});
}

} // namespace zumbrel
