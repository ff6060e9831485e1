#pragma once
// Small steps the menu's screens share: the owner name their buttons are bound by, the ball's
// hold, the rewarded ad's two questions, the web pages, and reading an operation's arguments.

#include <functional>
#include <string>

#include "engine/scene/HandlerRegistry.h"
#include "game/core/RewardedPlacement.h"

namespace zumbrel {

class GameButtonManager;
class GameObject;
struct BuildSettings;

namespace screen_steps {

// Every screen registers its operations under this one owner name: the scene's bindings, the
// driver scripts and saved content call them "GameButtonManager" / op, as they always have.
inline constexpr const char* kOwner = "GameButtonManager";

// The menu page and the way into and out of a level, which every screen goes back to.
GameButtonManager& menuPage();

// Frees or holds the ball (when there is one).
void setBallMovable(bool movable);
bool rewardedReady();
// Asks for a rewarded ad at `placement`; `onEarned` is what it pays once watched.
void requestRewarded(RewardedPlacement placement, std::function<void()> onEarned);
// The interstitial the menu may show when a panel closes.
void menuAdCheck();
void playReward();

// The web pages and the support address come with the build; without a platform (narrow tests)
// the compiled-in defaults stand.
const BuildSettings& buildSettings();
// Hands the player to the device's browser or mail program (noted, so coming back is no app
// open).
void openUrl(const std::string& url);

// A child of the in-level UI by name, or null.
GameObject* gameuiChild(const char* name);

// The caller's argument `i` as a flag ("true" or "1"), or `fallback` when it is not given.
bool argFlag(const HandlerRegistry::Args& args, size_t i, bool fallback);
// The scene object named by the caller's argument `i`, or null.
GameObject* argObject(const HandlerRegistry::Args& args, size_t i, GameObject* owner);

} // namespace screen_steps

} // namespace zumbrel
