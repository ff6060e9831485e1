/*
 * Builds the loading scene: a camera, a stretched canvas whose one screen holds the title and the
 * bar, and an object that carries LoadManager. The screen is made first, because LoadManager is
 * handed both the screen and the bar in the last step. Nothing is loaded here.
 */
#include "game/content/LoaderSceneBuilder.h"

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/UiKit.h"
#include "game/flow/LoadManager.h"

namespace zumbrel {

void buildLoaderScene(Scene& scene) {
    using namespace UiKit;
    GameObject* camObj = scene.createObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->setLocalPosition({0, 0, -10});
    camObj->addComponent<Camera>()->backgroundColor = Palette::skyBottom;

    GameObject* canvas = scene.createObject("canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>()->stretch();
    GameObject* screen = fill(scene, canvas, "loadingScreen");
    auto* bg = screen->addComponent<Image>();
    bg->shape = Shape::Rectangle;
    bg->setGradient(Palette::skyBottom, Palette::skyTop);
    label(scene, screen, {.name = "title", .text = "ZUMBREL", .place = {.pos = {0, 300}, .size = {1000, 240}},
                          .style = {.fontSize = 200, .color = Palette::gold}});
    GameObject* bar = slider(scene, screen, "slider", {.pos = {0, -260}, .size = {760, 70}});
    // Until the screen is activated, only the camera's plain skyBottom colour shows, the same
    // colour the screen's gradient starts from.
    screen->setActive(false);

    GameObject* manager = scene.createObject("LoadManager");
    manager->addComponent<AppSet>();
    auto* load = manager->addComponent<LoadManager>();
    load->loadingScreen = screen;
    load->slider = bar;
}

} // namespace zumbrel
