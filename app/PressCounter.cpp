#include "app/PressCounter.h"

#include <string>

#include "engine/Log.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/scene/ScriptHooks.h"
#include "game/core/GameServices.h"
#include "platform/PlatformServices.h"

namespace zumbrel {

void PressCounter::awake() {
    HandlerRegistry::registerOperation(
        kComponent, kOperation,
        HandlerRegistry::Operation([this](const HandlerRegistry::Args& args) {
            int times = 1;
            if (!args.empty()) {
                try {
                    times = std::stoi(args[0]);
                } catch (const std::exception&) {
                    Log::debug("PressCounter: '" + args[0] + "' is not a count, counting one");
                }
            }
            count(times);
        }),
        this);
    ScriptHooks::setState("presses", [this] { return std::to_string(presses); }, this);
}

// The caption is assigned after the component is added (and so after awake).
void PressCounter::start() {
    // A second run on the same data directory goes on counting.
    if (PlatformServices* p = GameServices::platform) presses = static_cast<int>(p->store->intOr(kStoreKey, 0));
    if (caption) caption->setText(std::to_string(presses));
}

void PressCounter::count(int times) {
    presses += times;
    if (caption) caption->setText(std::to_string(presses));
    Log::debug("PressCounter: " + std::to_string(presses) + " presses");
    // Saved and reported like the game's own counters, so the driver's `store` and `events`
    // have something real to show.
    if (PlatformServices* p = GameServices::platform) {
        p->store->setInt(kStoreKey, presses);
        p->analytics->logEvent("demo_press", {{"presses", static_cast<int64_t>(presses)}});
    }
}

} // namespace zumbrel
