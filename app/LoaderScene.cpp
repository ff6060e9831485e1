/*
 * Builds the loading screen, a camera and a gradient panel with texts and a slider, and adds a
 * separate object whose LoadingBar starts the load and moves the slider once the scene runs.
 */
#include "app/LoaderScene.h"

#include "app/LoadingBar.h"
#include "app/UiFactory.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace zumbrel {

void LoaderScene::build(Scene& scene) {
    GameObject* cam = scene.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition({0, 0, -10});
    cam->addComponent<Camera>()->backgroundColor = Color::hex(0x2b1d5c);

    GameObject* canvas = UiFactory::canvas(scene, "loaderCanvas");
    GameObject* screen = UiFactory::rect(scene, "loadingScreen", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    screen->getComponent<RectTransform>()->stretch();
    Image* back = screen->addComponent<Image>();
    back->shape = Shape::Rectangle;
    back->setGradient(Color::hex(0x3a1c71), Color::hex(0xd76d77));
    UiFactory::text(scene, "title", screen, {0.5f, 0.62f}, {0, 0}, {1000, 220}, "ZUMBREL", 170);
    UiFactory::text(scene, "loadingText", screen, {0.5f, 0.42f}, {0, 0}, {900, 90}, "Loading...", 64, false);
    Slider* bar = UiFactory::slider(scene, "slider", screen, {0.5f, 0.36f}, {0, 0}, {760, 56});

    // The component is added first and wired afterwards; both references must be in place before
    // its start() runs, since that shows the screen and begins the load. Without the slider the
    // load would still run, but no bar would move.
    LoadingBar* loader = scene.createObject("LoadManager")->addComponent<LoadingBar>();
    loader->loadingScreen = screen;
    loader->slider = bar;
}

} // namespace zumbrel
