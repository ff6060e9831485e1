#include "app/ScriptDriver.h"

#include "engine/MainThreadQueue.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <istream>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/GameApp.h"
#include "app/ScriptLine.h"
#include "app/Utf8Escape.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/HandlerRegistry.h"
#include "engine/scene/ScriptHooks.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"
#include "platform/LocalNotifications.h"
#include "platform/PlatformServices.h"
#include "platform/SaveFaults.h"

namespace zumbrel {
namespace {

using json = nlohmann::ordered_json;

// The script is wrong: the run ends with exit status 2.
using BadCommand = ScriptLineError;
// Well formed, but not possible now: an error reply, and the script goes on.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Simulated time ran out: the run ends with exit status 3.
struct TimeLimit : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Whether a tap somewhere on the button would land on it: its centre first, then a few points
// inside it, as a finger would try the part left uncovered. When none would, `blocker` names
// what lies on top (empty when the button is nowhere on screen).
bool fingerReaches(Scene& scene, Button& button, std::string& blocker) {
    UILayout::Node n;
    if (!UILayout::frameOf(*button.gameObject(), n)) return false;
    const Viewport view = Input::viewport();
    const Rect& r = n.rect;
    constexpr float kTries[][2] = {{0.5f, 0.5f}, {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.25f}, {0.5f, 0.75f},
                                   {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    for (const auto& t : kTries) {
        const Vec2 p = n.toScreen.apply({r.x + r.w * t[0], r.y + r.h * t[1]});
        if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(view.width) || p.y >= static_cast<float>(view.height)) continue;
        if (!UILayout::contains(n, p)) continue;
        Component* top = UISystem::hitAt(scene, p);
        if (UISystem::buttonAt(scene, p) == &button) return true;
        if (top && blocker.empty()) blocker = top->gameObject()->path();
    }
    return false;
}

double rounded(double v) { return std::round(v * 1000) / 1000; }

// Frames for a time of 0 or more. Past about 1e18 frames llround has no answer (it gave a
// negative count, so `wait 1e300` passed no time and reported success); any count this large
// meets the time bound anyway.
long long framesFor(double seconds) {
    return std::llround(std::min(seconds / FrameRunner::kFrameSeconds, 1e15));
}

Vec2 screenArg(const std::string& x, const std::string& y) {
    const Vec2 p(static_cast<float>(ScriptLine::number(x, "X")),
                 static_cast<float>(ScriptLine::number(y, "Y")));
    if (p.x < 0 || p.y < 0 || p.x > Input::screenWidth() || p.y > Input::screenHeight())
        throw BadCommand("the point " + x + " " + y + " is off the " + std::to_string(Input::screenWidth()) +
                         "x" + std::to_string(Input::screenHeight()) + " screen");
    return p;
}

json parsedOrText(const std::string& text) {
    json j = json::parse(text, nullptr, false);
    return j.is_discarded() ? json(text) : j;
}

bool endsWithPng(const std::string& path) {
    if (path.size() < 5) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

} // namespace

ScriptDriver::ScriptDriver(GameApp& app, double maxSeconds)
    : app_(app), maxSeconds_(maxSeconds),
      runner_([&app](double dt, double now) { app.frame(dt, now); }), log_(kLogLinesKept) {
    Input::reset();
    runner_.step();
}

const std::map<std::string, ScriptDriver::Command>& ScriptDriver::commands() {
    static const std::map<std::string, Command> table = {
        {"frames", {1, 1, &ScriptDriver::cmdFrames}},
        {"wait", {1, 1, &ScriptDriver::cmdWait}},
        {"clock", {1, 1, &ScriptDriver::cmdClock}},
        {"tap", {2, 2, &ScriptDriver::cmdTap}},
        {"drag", {5, 5, &ScriptDriver::cmdDrag}},
        {"key", {1, 1, &ScriptDriver::cmdKey}},
        {"press", {1, SIZE_MAX, &ScriptDriver::cmdPress}},
        {"shown", {1, SIZE_MAX, &ScriptDriver::cmdShown}},
        {"text", {1, SIZE_MAX, &ScriptDriver::cmdText}},
        {"pos", {1, SIZE_MAX, &ScriptDriver::cmdPos}},
        {"store", {1, 1, &ScriptDriver::cmdStore}},
        {"remote", {2, SIZE_MAX, &ScriptDriver::cmdRemote}},
        {"ads", {1, 1, &ScriptDriver::cmdAds}},
        {"net", {1, 1, &ScriptDriver::cmdNet}},
        {"savefault", {1, 2, &ScriptDriver::cmdSaveFault}},
        {"invoke", {2, SIZE_MAX, &ScriptDriver::cmdInvoke}},
        {"type", {1, SIZE_MAX, &ScriptDriver::cmdType}},
        {"level", {0, 0, &ScriptDriver::cmdLevel}},
        {"autoplay", {1, 6, &ScriptDriver::cmdAutoplay}},
        {"state", {0, 0, &ScriptDriver::cmdState}},
        {"log", {0, 0, &ScriptDriver::cmdLog}},
        {"events", {0, 0, &ScriptDriver::cmdEvents}},
        {"screenshot", {1, 1, &ScriptDriver::cmdScreenshot}},
        {"quit", {0, 0, &ScriptDriver::cmdQuit}},
    };
    return table;
}

std::vector<std::string> ScriptDriver::commandNames() {
    std::vector<std::string> names;
    for (const auto& [name, cmd] : commands()) names.push_back(name);
    return names;
}

std::optional<json> ScriptDriver::execute(const std::string& rawLine) {
    // Broken UTF-8 in the script is escaped before anything reads it, so names, typed text and
    // the echo in the reply are all valid text.
    std::optional<ScriptLine> line = ScriptLine::parse(rawLine);
    if (!line) return std::nullopt;
    const std::string& name = line->name;
    const Args& words = line->args;
    json reply = {{"cmd", name}};
    if (outcome_ != Outcome::Running) {
        reply["error"] = "the run has ended";
        return reply;
    }
    try {
        auto it = commands().find(name);
        if (it == commands().end()) throw BadCommand("unknown command '" + name + "'");
        const Command& cmd = it->second;
        if (words.size() < cmd.minArgs || words.size() > cmd.maxArgs) {
            throw BadCommand("'" + name + "' takes " +
                             (cmd.minArgs == cmd.maxArgs ? std::to_string(cmd.minArgs)
                              : cmd.maxArgs == SIZE_MAX  ? "at least " + std::to_string(cmd.minArgs)
                                                         : std::to_string(cmd.minArgs) + " to " +
                                                               std::to_string(cmd.maxArgs)) +
                             " argument(s), got " + std::to_string(words.size()));
        }
        json fields = (this->*cmd.run)(words, line->rest);
        reply.update(fields);
    } catch (const BadCommand& e) {
        reply["error"] = e.what();
        outcome_ = Outcome::BadCommand;
    } catch (const TimeLimit& e) {
        reply["error"] = e.what();
        outcome_ = Outcome::TimeLimit;
    } catch (const Refused& e) {
        reply["error"] = e.what();
    } catch (const std::exception& e) {
        // Anything else is the game's failure, not the script's: report it and go on.
        reply["error"] = std::string("failed: ") + e.what();
    }
    if (outcome_ == Outcome::Running && app_.quitRequested()) outcome_ = Outcome::Quit;
    // What the game hands back (log lines, texts, saved values) may hold broken bytes as well.
    escapeBrokenUtf8(reply);
    return reply;
}

int ScriptDriver::run(std::istream& in, std::ostream& out) {
    for (std::string line; outcome_ == Outcome::Running && std::getline(in, line);) {
        // execute() escapes broken UTF-8; replacing is only the last guard so a line is never lost.
        if (auto reply = execute(line))
            out << reply->dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
    }
    return exitStatus();
}

int ScriptDriver::exitStatus() const {
    switch (outcome_) {
    case Outcome::BadCommand: return kExitBadCommand;
    case Outcome::TimeLimit: return kExitTimeLimit;
    default: return 0;
    }
}

// --- time ---

void ScriptDriver::advanceFrames(long long frames) {
    for (long long i = 0; i < frames; ++i) {
        if (runner_.simulatedSeconds() + FrameRunner::kFrameSeconds > maxSeconds_ + 1e-9) {
            std::ostringstream msg;
            msg << "simulated time limit of " << maxSeconds_ << " s reached (--max-seconds)";
            throw TimeLimit(msg.str());
        }
        runner_.step();
        if (app_.quitRequested()) return;
    }
}

void ScriptDriver::advanceSeconds(double s) { advanceFrames(framesFor(s)); }

nlohmann::ordered_json ScriptDriver::cmdFrames(const Args& a, const std::string&) {
    const long long n = ScriptLine::wholeCount(a[0]);
    advanceFrames(n);
    return {{"frames", n}};
}

nlohmann::ordered_json ScriptDriver::cmdWait(const Args& a, const std::string&) {
    const double s = ScriptLine::seconds(a[0]);
    advanceSeconds(s);
    return {{"wait", s}};
}

nlohmann::ordered_json ScriptDriver::cmdClock(const Args& a, const std::string&) {
    const double s = ScriptLine::number(a[0], "+SECONDS");
    // A thousand years either way is more than any test needs, and far from the clock's edge.
    constexpr double kMaxJump = 1000.0 * 366 * 86400;
    if (std::fabs(s) > kMaxJump) throw BadCommand("+SECONDS must be within a thousand years, not '" + a[0] + "'");
    runner_.deviceClock().advance(s);
    return {{"clock", deviceClock().now().format()}};
}

// --- pointer and keys ---

nlohmann::ordered_json ScriptDriver::cmdTap(const Args& a, const std::string&) {
    const Vec2 p = screenArg(a[0], a[1]);
    json hit = nullptr;
    if (Scene* s = app_.activeScene())
        if (Button* b = UISystem::buttonAt(*s, p)) hit = b->gameObject()->path();
    // Pressed and released before one frame: the input gives a down frame, then an up frame.
    Input::pressAt(p);
    Input::releaseAt(p);
    advanceFrames(2);
    return {{"tap", {{"x", p.x}, {"y", p.y}, {"button", hit}}}};
}

nlohmann::ordered_json ScriptDriver::cmdDrag(const Args& a, const std::string&) {
    const Vec2 from = screenArg(a[0], a[1]);
    const Vec2 to = screenArg(a[2], a[3]);
    const double s = ScriptLine::seconds(a[4]);
    const long long steps = std::max<long long>(1, framesFor(s));
    Input::pressAt(from);
    advanceFrames(1);
    for (long long i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Input::moveTo(from + (to - from) * t);
        advanceFrames(1);
    }
    Input::releaseAt(to);
    advanceFrames(1);
    return {{"drag", {{"from", {from.x, from.y}}, {"to", {to.x, to.y}}, {"seconds", s}}}};
}

nlohmann::ordered_json ScriptDriver::cmdKey(const Args& a, const std::string&) {
    if (a[0] != "back") throw BadCommand("the only key is 'back', not '" + a[0] + "'");
    Input::pressBack();
    advanceFrames(1);
    return {{"key", "back"}};
}

// --- objects ---

GameObject* ScriptDriver::object(const std::string& path) const {
    Scene* s = app_.activeScene();
    GameObject* obj = s ? s->find(path) : nullptr;
    if (!obj) throw Refused("no object at " + path);
    return obj;
}

// Object names may hold spaces ("Main Camera"), so a path is the rest of the line.
nlohmann::ordered_json ScriptDriver::cmdPress(const Args&, const std::string& path) {
    Scene* s = app_.activeScene();
    GameObject* obj = s ? s->find(path) : nullptr;
    // Several panels name their buttons alike ("continueButton"): a bare name means the one on
    // screen.
    if (s && obj && !obj->activeInHierarchy() && path.find('/') == std::string::npos)
        for (GameObject* candidate : s->findAllByName(path))
            if (candidate->activeInHierarchy() && candidate->getComponent<Button>()) {
                obj = candidate;
                break;
            }
    Button* b = obj ? obj->getComponent<Button>() : nullptr;
    if (!b) throw Refused("no button at " + path);
    if (!obj->activeInHierarchy()) throw Refused("the button at " + path + " is hidden");
    if (!b->interactable || !b->enabled()) throw Refused("the button at " + path + " is not interactable");
    // A finger only reaches what lies on top: a blocker over the button (a panel's invisible
    // guard after the first tap, another panel) takes the press as it would take a tap.
    std::string blocker;
    if (!fingerReaches(*s, *b, blocker)) {
        if (blocker.empty()) throw Refused("the button at " + path + " is off screen");
        throw Refused("the button at " + path + " is blocked by " + blocker);
    }
    b->click();
    advanceFrames(1);
    return {{"path", path}, {"press", true}};
}

nlohmann::ordered_json ScriptDriver::cmdShown(const Args&, const std::string& path) {
    return {{"path", path}, {"shown", object(path)->activeInHierarchy()}};
}

nlohmann::ordered_json ScriptDriver::cmdText(const Args&, const std::string& path) {
    GameObject* obj = object(path);
    if (const InputField* f = obj->getComponent<InputField>()) return {{"path", path}, {"text", f->text}};
    const Text* t = obj->getComponentInChildren<Text>(true);
    if (!t) throw Refused("no text at " + path);
    return {{"path", path}, {"text", t->text}};
}

nlohmann::ordered_json ScriptDriver::screenPoint(const GameObject& obj) const {
    if (const RectTransform* rt = obj.getComponent<RectTransform>()) {
        const Rect r = rt->screenRect();
        return {{"x", rounded(r.x + r.w / 2)}, {"y", rounded(r.y + r.h / 2)}};
    }
    if (const Camera* cam = Camera::main(obj.scene())) {
        const Vec2 p = cam->worldToScreen(obj.position());
        return {{"x", rounded(p.x)}, {"y", rounded(p.y)}};
    }
    return nullptr;
}

nlohmann::ordered_json ScriptDriver::cmdPos(const Args&, const std::string& path) {
    GameObject* obj = object(path);
    const Vec3 p = obj->position();
    return {{"path", path},
            {"pos", {{"x", rounded(p.x)}, {"y", rounded(p.y)}, {"z", rounded(p.z)}}},
            {"screen", screenPoint(*obj)}};
}

// --- platform ---

nlohmann::ordered_json ScriptDriver::cmdStore(const Args& a, const std::string&) {
    json value = nullptr;
    if (auto v = app_.platform().store->get(a[0])) {
        std::visit([&](const auto& x) { value = x; }, *v);
    }
    return {{"key", a[0]}, {"value", value}};
}

nlohmann::ordered_json ScriptDriver::cmdRemote(const Args& a, const std::string& rest) {
    const std::string value = ScriptLine::afterWords(rest, 1);
    app_.platform().remoteConfig->setFetchedAndActivated(a[0], RemoteValue(value));
    return {{"key", a[0]}, {"remote", value}};
}

nlohmann::ordered_json ScriptDriver::cmdAds(const Args& a, const std::string&) {
    LocalAdNetwork& ads = *app_.platform().ads;
    const std::string& what = a[0];
    if (what == "fill" || what == "nofill") {
        ads.setFill(what == "fill");
    } else if (what == "close" || what == "reward") {
        const bool done = what == "close" ? ads.closeShown() : ads.completeShown();
        if (!done) throw Refused("no ad is shown");
        advanceFrames(1);  // the ad's callbacks reach the game at the next frame boundary
    } else {
        throw BadCommand("ads takes fill, nofill, close or reward, not '" + what + "'");
    }
    return {{"ads", what}};
}

// Replies come in on real time while the script runs on simulated time, so a script that checks
// what a reply did first lets the requests in flight finish: it waits (in real time, bounded)
// until none is left, runs a frame to deliver the replies, and repeats while those replies sent
// more. False when requests were still open at the bound.
bool ScriptDriver::settleNetwork() {
#ifdef __EMSCRIPTEN__
    // In a page the replies arrive only between turns of the browser's event loop, which no call
    // can wait for: the page's driver lets the requests finish turn by turn, stepping a frame
    // after each quiet moment (stepNetwork), before it runs this line. What is left is the answer.
    return app_.platform().http->inFlight() == 0;
#else
    constexpr double kMaxRealSeconds = 12.0;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    PlatformHttpClient& http = *app_.platform().http;
    for (;;) {
        while (http.inFlight() > 0 && elapsed() < kMaxRealSeconds)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (http.inFlight() > 0) return false;
        advanceFrames(1);
        // A reply that came back during the frame waits in the queue for the next one.
        if (http.inFlight() == 0 && MainThreadQueue::empty()) return true;
    }
#endif
}

int ScriptDriver::stepNetwork() {
    advanceFrames(1);
    return app_.platform().http->inFlight();
}

int ScriptDriver::inFlight() const { return app_.platform().http->inFlight(); }

nlohmann::ordered_json ScriptDriver::cmdSaveFault(const Args& a, const std::string&) {
    const std::string& what = a[0];
    if (what == "off") {
        savefaults::clear();
    } else if (what == "full") {
        savefaults::diskFull();
    } else if (what == "kill") {
        if (a.size() < 2) throw BadCommand("savefault kill needs the number of the write");
        const double n = ScriptLine::number(a[1], "N");
        if (!(n >= 1 && n <= 1e9)) throw BadCommand("savefault kill takes a write number from 1");
        savefaults::killAtWrite(static_cast<int>(n));
    } else if (what == "retry") {
        app_.platform().store->retry();
    } else if (what != "writes") {
        throw BadCommand("savefault takes off, full, kill N, retry or writes, not '" + what + "'");
    }
    return {{"savefault", savefaults::modeText()},
            {"writes", savefaults::writesSeen()},
            {"saveHealth", app_.platform().store->healthText()}};
}

nlohmann::ordered_json ScriptDriver::cmdNet(const Args& a, const std::string&) {
    if (a[0] == "wait") return {{"net", "wait"}, {"settled", settleNetwork()}};
    if (a[0] != "online" && a[0] != "offline")
        throw BadCommand("net takes online, offline or wait, not '" + a[0] + "'");
    app_.platform().setOnline(a[0] == "online");
    return {{"net", a[0]}};
}

nlohmann::ordered_json ScriptDriver::cmdEvents(const Args&, const std::string&) {
    json list = json::array();
    for (const std::string& line : app_.platform().events->readNew()) list.push_back(parsedOrText(line));
    return {{"events", list}};
}

// --- game ---

nlohmann::ordered_json ScriptDriver::cmdInvoke(const Args& a, const std::string&) {
    const Args args(a.begin() + 2, a.end());
    if (!HandlerRegistry::invoke(a[0], a[1], args)) throw Refused("no operation " + a[0] + "." + a[1]);
    advanceFrames(1);
    return {{"invoke", a[0] + "." + a[1]}, {"args", args}};
}

nlohmann::ordered_json ScriptDriver::cmdType(const Args&, const std::string& rest) {
    InputField* field = InputField::focused();
    if (!field) throw Refused("no input field is focused");
    field->typeText(rest);
    advanceFrames(1);
    return {{"path", field->gameObject()->path()}, {"type", rest}, {"text", field->text}};
}

nlohmann::ordered_json ScriptDriver::cmdLevel(const Args&, const std::string&) {
    auto level = ScriptHooks::level();
    if (!level) throw Refused("level is not available yet");
    return {{"level", parsedOrText(*level)}};
}

nlohmann::ordered_json ScriptDriver::cmdAutoplay(const Args& a, const std::string&) {
    const double s = ScriptLine::seconds(a[0]);
    // The player plays on from level to level as a player would unless told to stay at the
    // first level end; it may stop early once a given level is in play.
    ScriptHooks::AutoplayMode mode;
    mode.session = true;
    long long untilLevel = 0;
    for (size_t i = 1; i < a.size(); ++i) {
        if (a[i] == "--stay") {
            mode.session = false;
        } else if (a[i] == "--human") {
            mode.human = true;
        } else if (a[i] == "--economy") {
            mode.economy = true;
        } else if (a[i] == "--level" && i + 1 < a.size()) {
            untilLevel = ScriptLine::wholeCount(a[++i]);
        } else {
            throw BadCommand("autoplay takes SECONDS [--stay] [--human] [--economy] [--level N], not '" + a[i] + "'");
        }
    }
    if (!ScriptHooks::autoplay(true, mode)) throw Refused("autoplay is not available yet");
    auto levelInPlay = [] {
        const auto text = ScriptHooks::stateOf("level");
        try {
            return text ? std::stoll(*text) : 0LL;
        } catch (const std::exception&) {
            return 0LL;
        }
    };
    const long long frames = framesFor(s);
    long long played = 0;
    try {
        if (untilLevel == 0) {
            advanceFrames(frames);
            played = frames;
        } else {
            // Looked at twice a second: cheap, and a level start lasts longer than that.
            while (played < frames && levelInPlay() < untilLevel && !app_.quitRequested()) {
                const long long step = std::min<long long>(30, frames - played);
                advanceFrames(step);
                played += step;
            }
        }
    } catch (...) {
        ScriptHooks::autoplay(false);
        throw;
    }
    ScriptHooks::autoplay(false);
    json reply = {{"autoplay", s}};
    if (untilLevel > 0) {
        reply["level"] = levelInPlay();
        reply["played"] = static_cast<double>(played) * FrameRunner::kFrameSeconds;
    }
    if (const auto report = ScriptHooks::stateOf("autoplayer"))
        reply["player"] = json::parse(*report, nullptr, false);
    return reply;
}

nlohmann::ordered_json ScriptDriver::cmdState(const Args&, const std::string&) {
    return {{"state", stateOf(app_, runner_.simulatedSeconds())}};
}

nlohmann::ordered_json ScriptDriver::stateOf(GameApp& app, double simulatedSeconds) {
    PlatformServices& p = app.platform();
    json state = {
        {"screen", app.scenes().activeSceneName()},
        {"scene", app.scenes().activeSceneName()},
        {"loading", app.scenes().loading()},
        {"frame", Time::frameCount},
        {"simulatedSeconds", rounded(simulatedSeconds)},
        {"timeScale", Time::timeScale},
        {"deviceTime", deviceClock().now().format()},
        {"screenSize", {Input::screenWidth(), Input::screenHeight()}},
        {"online", p.reachability->online()},
        {"adShown", p.ads->overlay() ? json(adFormatText(p.ads->overlay()->format)) : json(nullptr)},
        {"banner", p.ads->bannerVisible()},
        {"vibrations", p.device->vibrationCount()},
        {"saveHealth", p.store->healthText()},
    };
    // Reminders waiting on the device clock, as a phone's notification list would hold them.
    json reminders = json::array();
    for (const Notification& n : p.notifications->pending())
        reminders.push_back({{"id", n.id}, {"title", n.title}, {"channel", n.channelId}, {"fireTime", n.fireTime}});
    state["notifications"] = reminders;
    state["notice"] = p.notifications->notice().shown() ? json(p.notifications->notice().title()) : json(nullptr);
    state["noticeText"] = p.notifications->notice().shown() ? json(p.notifications->notice().text()) : json(nullptr);
    // The game's own parts; a part named like a built-in one (screen) replaces it.
    for (const auto& [key, text] : ScriptHooks::state()) state[key] = parsedOrText(text);
    return state;
}

nlohmann::ordered_json ScriptDriver::cmdLog(const Args&, const std::string&) {
    std::vector<std::string> lines = log_.take();
    if (size_t dropped = log_.dropped(); dropped > 0)
        lines.insert(lines.begin(), "(" + std::to_string(dropped) + " earlier lines not kept: the driver keeps the newest " +
                                        std::to_string(kLogLinesKept) + ")");
    log_.clear();  // taken lines are not needed again; keep a long run's memory flat
    return {{"log", lines}};
}

nlohmann::ordered_json ScriptDriver::cmdScreenshot(const Args& a, const std::string&) {
    // The path is only ever a file name handed to the PNG writer, never to a shell.
    const std::string& path = a[0];
    if (!endsWithPng(path)) throw BadCommand("a screenshot is a .png file, not '" + path + "'");
    Scene* s = app_.activeScene();
    Renderer* r = app_.renderer();
    if (!s || !r) throw Refused("nothing to take a screenshot of");
    if (!r->screenshot(*s, path)) throw Refused("cannot save the screenshot to " + path);
    return {{"screenshot", path}, {"width", r->width()}, {"height", r->height()}};
}

nlohmann::ordered_json ScriptDriver::cmdQuit(const Args&, const std::string&) {
    outcome_ = Outcome::Quit;
    return {{"quit", true}};
}

} // namespace zumbrel
