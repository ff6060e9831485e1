// The cost of drawing one 540×960 frame off-screen: 300 shape sprites (mixed shapes, some with
// gradients, outlines and shadows) and 30 UI texts, the busiest screen the game shows.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "HeadlessGame.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace zumbrel;

void buildScene(Scene& scene, int shapeCount, int textCount) {
    Random rng(7);
    GameObject* cam = scene.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 8;
    const Shape shapes[] = {Shape::Circle, Shape::RoundedRectangle, Shape::Rectangle, Shape::Star, Shape::Triangle,
                            Shape::Capsule};
    for (int i = 0; i < shapeCount; ++i) {
        std::string name = "s"; // appended: "s" + number trips a false GCC 12 warning
        name += std::to_string(i);
        GameObject* o = scene.createObject(name);
        o->setPosition({rng.rangeFloat(-4.5f, 4.5f), rng.rangeFloat(-8, 8), rng.rangeFloat(-2, 2)});
        o->setRotation(rng.rangeFloat(0, 360));
        auto* s = o->addComponent<SpriteRenderer>();
        s->shape = shapes[i % 6];
        const float size = rng.rangeFloat(0.3f, 1.4f);
        s->size = {size, size * rng.rangeFloat(0.6f, 1.2f)};
        s->color = Color::hex(uint32_t(rng.range(0, 0xffffff)));
        if (i % 4 == 0) s->setColor("_Color2", Color::hex(uint32_t(rng.range(0, 0xffffff))));
        if (i % 5 == 0) s->shadowColor = Color(0, 0, 0, 70);
        if (i % 7 == 0) {
            s->outlineColor = Color::white();
            s->outlineWidth = 0.05f;
        }
    }
    GameObject* canvas = scene.createObject("canvas");
    canvas->addComponent<Canvas>();
    for (int i = 0; i < textCount; ++i) {
        std::string name = "t";
        name += std::to_string(i);
        GameObject* o = scene.createObject(name, canvas);
        o->addComponent<RectTransform>()->place({0.5f, 0}, {0, 60.0f + float(i) * 60}, {1000, 56});
        auto* t = o->addComponent<Text>();
        t->text = "Level " + std::to_string(i + 1) + "  score " + std::to_string(1000 * i);
        t->fontSize = 44;
        t->bold = i % 2 == 0;
    }
}

void BM_RenderFrame540x960(benchmark::State& state) {
    auto target = OffscreenTarget::create(540, 960);
    if (!target) {
        state.SkipWithError("no off-screen target");
        return;
    }
    Scene scene("bench");
    buildScene(scene, int(state.range(0)), int(state.range(1)));
    Renderer renderer(target->renderer(), 540, 960);
    renderer.render(scene); // the first frame rasterises the texts; steady frames do not
    // ZUMBREL_BENCH_SHOT=dir saves each case's frame there, to compare the pixels across
    // changes to the fill.
    if (const char* dir = std::getenv("ZUMBREL_BENCH_SHOT"); dir && *dir) {
        const std::string path = std::string(dir) + "/render_" + std::to_string(state.range(0)) + "_" +
                                 std::to_string(state.range(1)) + ".png";
        if (!target->savePng(path)) state.SkipWithError(("cannot save " + path).c_str());
    }
    for (auto _ : state) {
        renderer.render(scene);
        benchmark::ClobberMemory();
    }
    state.counters["texts_rasterised"] = renderer.textsRasterisedLastFrame();
}
// {shapes, texts}: the target case, then each half alone to see where the time goes.
BENCHMARK(BM_RenderFrame540x960)->Args({300, 30})->Args({300, 0})->Args({0, 30})->Unit(benchmark::kMillisecond);

// One off-screen frame of the real game scene: level 10 in play at its start, with the ball, the
// level's areas, enemies, the in-play panels and their texts, as the headless screenshots draw it.
void BM_RenderGameScreenLevel10(benchmark::State& state) {
    auto target = OffscreenTarget::create(540, 960);
    if (!target) {
        state.SkipWithError("no off-screen target");
        return;
    }
    zumbrel::bench::HeadlessGame game;
    game.startLevel(10);
    game.runner().runSeconds(1);
    Renderer renderer(target->renderer(), 540, 960);
    renderer.render(game.scene());
    if (const char* dir = std::getenv("ZUMBREL_BENCH_SHOT"); dir && *dir) {
        const std::string path = std::string(dir) + "/render_game_level10.png";
        if (!target->savePng(path)) state.SkipWithError(("cannot save " + path).c_str());
    }
    for (auto _ : state) {
        renderer.render(game.scene());
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = static_cast<double>(game.scene().objectCount());
    state.counters["texts_rasterised"] = renderer.textsRasterisedLastFrame();
}
BENCHMARK(BM_RenderGameScreenLevel10)->Unit(benchmark::kMillisecond);

} // namespace
